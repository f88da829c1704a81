// UdpSocket on the lab's network: broadcasts come back to local sockets as on a LAN.
#include "Lab.h"
#include "UdpSocketProbe.h"

#include <gtest/gtest.h>

TEST(UdpSocketLab, BroadcastComesBackToTheSenderAndToListeners)
{
    UdpSocketProbe probe;
    UdpSocket* sock = probe.attach(new UdpSocket);
    ASSERT_TRUE(sock->bindToPort(0));
    ASSERT_TRUE(sock->enableBroadcast(true));
    UdpSocketProbe listenerProbe;
    UdpSocket* listener = listenerProbe.attach(new UdpSocket);
    ASSERT_TRUE(listener->bindToPort(62976));

    const QString host = lab::hostAddresses().value(0);
    const QStringList targets = {QStringLiteral("255.255.255.255"), QStringLiteral("10.213.0.255")};
    for (const QString& target : targets) {
        // Both sockets live through the two rounds, so the logs are emptied to let the exact
        // comparisons below hold for the second target too.
        probe.events.clear();
        listenerProbe.events.clear();
        sock->receiveWithTimeout(kHangMs, 1);
        listener->receiveWithTimeout(kHangMs, 2);
        ASSERT_TRUE(sock->sendData("probe", target, 62976, kHangMs, 3));
        ASSERT_TRUE(listenerProbe.waitForEvents(1)) << qPrintable(target);
        EXPECT_EQ(listenerProbe.events, QStringList({"data 2 probe"})) << qPrintable(target);
        EXPECT_EQ(listenerProbe.lastHost, host);
        // The sender was bound to port 0 and got its port from the system. The listener must see
        // that same port, because a reply has nowhere else to go.
        EXPECT_EQ(listenerProbe.lastPort, sock->localPort());

        // The listener answers the sender directly, from a device address.
        UdpSocketProbe deviceProbe;
        // Declared after its probe, so the socket is destroyed first and the probe outlives it.
        UdpSocket device;
        deviceProbe.attach(&device);
        ASSERT_TRUE(device.bindToPort(0, lab::deviceAddress(0, 0)));
        ASSERT_TRUE(device.sendData("reply", host, sock->localPort(), kHangMs, 4));
        ASSERT_TRUE(probe.waitForEvents(2)) << qPrintable(target);
        // The broadcast went to port 62976, not to the sender's own port, so receive 1 is still
        // open when the reply arrives. The numbers are the tags given to the calls: 3 for the
        // send, 1 for the receive.
        EXPECT_EQ(probe.events, QStringList({"sent 3", "data 1 reply"})) << qPrintable(target);
        EXPECT_EQ(probe.lastHost, lab::deviceAddress(0, 0));
    }
}

TEST(UdpSocketLab, HostNamesAreResolvedBeforeSending)
{
    UdpSocketProbe probe;
    UdpSocket* sock = probe.attach(new UdpSocket);
    ASSERT_TRUE(sock->bindToPort(0, QStringLiteral("127.0.0.1")));
    sock->receiveWithTimeout(kHangMs, 1);
    // The socket sends to itself. It is bound to the IPv4 loopback address, so the datagram
    // arrives only if the name is resolved to 127.0.0.1.
    ASSERT_TRUE(sock->sendData("self", QStringLiteral("localhost"), sock->localPort(), kHangMs, 2));
    ASSERT_TRUE(probe.waitForEvents(2));
    EXPECT_EQ(probe.events, QStringList({"sent 2", "data 1 self"}));
}
