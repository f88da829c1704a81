// UdpSocket on a network without a default route (a computer cabled straight to a recorder):
// 255.255.255.255 has no route, so it goes out of a named interface instead.
#include "Lab.h"
#include "UdpSocketProbe.h"

#include <gtest/gtest.h>

TEST(UdpSocketNoRoute, PlainBroadcastFailsWithASocketError)
{
    // Stops the test unless the environment declares a network without a default route; an unset
    // variable is not "0" either.
    ASSERT_EQ(qEnvironmentVariable("WIZARD_LAB_DEFAULT_ROUTE"), QStringLiteral("0"));
    UdpSocketProbe probe;
    UdpSocket* sock = probe.attach(new UdpSocket);
    ASSERT_TRUE(sock->bindToPort(0));
    ASSERT_TRUE(sock->enableBroadcast(true));
    // True only means that the send was queued. The missing route shows up later, as an event.
    ASSERT_TRUE(sock->sendData("probe", QStringLiteral("255.255.255.255"), 62976, kHangMs, 1));
    ASSERT_TRUE(probe.waitForEvents(1));
    // Tag 1 followed by error code 2, not the code 4 that a timed-out send reports.
    EXPECT_EQ(probe.events, QStringList({"notsent 1 2"}));
    EXPECT_FALSE(probe.errors.value(0).message.isEmpty());
}

TEST(UdpSocketNoRoute, BroadcastOutOfAnInterfaceArrivesAndRepliesReachTheSameSocket)
{
    UdpSocketProbe probe;
    UdpSocket* sock = probe.attach(new UdpSocket);
    ASSERT_TRUE(sock->bindToPort(0));
    ASSERT_TRUE(sock->enableBroadcast(true));
    UdpSocketProbe listenerProbe;
    UdpSocket* listener = listenerProbe.attach(new UdpSocket);
    ASSERT_TRUE(listener->bindToPort(62976));
    listener->receiveWithTimeout(kHangMs, 2);
    sock->receiveWithTimeout(kHangMs, 1);

    ASSERT_TRUE(sock->sendDataOutOfInterface("probe", QStringLiteral("255.255.255.255"), 62976,
                                             QStringLiteral("labhost1"), kHangMs, 3));
    ASSERT_TRUE(listenerProbe.waitForEvents(1));
    EXPECT_EQ(listenerProbe.events, QStringList({"data 2 probe"}));
    // The port must be that of the socket which holds receive 1. Were the datagram sent from some
    // other socket, the reply would miss that receive.
    EXPECT_EQ(listenerProbe.lastPort, sock->localPort());
    EXPECT_EQ(listenerProbe.lastHost, lab::hostAddresses().value(0));

    UdpSocketProbe deviceProbe;
    UdpSocket device;
    deviceProbe.attach(&device);
    ASSERT_TRUE(device.bindToPort(0, lab::deviceAddress(0, 0)));
    // The reply goes to the address and port the listener saw, as a real device would answer, not
    // to values taken from the sender.
    ASSERT_TRUE(device.sendData("reply", listenerProbe.lastHost, listenerProbe.lastPort, kHangMs, 4));
    ASSERT_TRUE(probe.waitForEvents(2));
    EXPECT_EQ(probe.events, QStringList({"sent 3", "data 1 reply"}));
}
