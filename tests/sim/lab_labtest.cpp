// The lab itself: a broadcast comes back to local sockets as on a LAN, and nothing but the
// lab's own interfaces exists.
#include "Lab.h"
#include "Waits.h"

#include <QNetworkInterface>
#include <QUdpSocket>
#include <gtest/gtest.h>

TEST(Lab, OnlyTheLabsInterfacesExist)
{
    QString why;
    EXPECT_TRUE(lab::insideLab(&why)) << qPrintable(why);
    EXPECT_FALSE(lab::hostAddresses().isEmpty());
}

TEST(Lab, BroadcastsComeBackToLocalSockets)
{
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress::AnyIPv4, 62976));
    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(QHostAddress::AnyIPv4, 0));
    for (const QString& target : {QStringLiteral("255.255.255.255"), QStringLiteral("10.213.0.255")}) {
        ASSERT_EQ(sender.writeDatagram("probe", QHostAddress(target), 62976), 5);
        ASSERT_TRUE(waitUntil([&] { return listener.hasPendingDatagrams(); })) << qPrintable(target);
        QByteArray data(64, 0);
        QHostAddress from;
        data.resize(listener.readDatagram(data.data(), data.size(), &from));
        EXPECT_EQ(data, "probe");
        EXPECT_EQ(from.toString(), QStringLiteral("10.213.0.1"));
        while (listener.hasPendingDatagrams())
            listener.readDatagram(nullptr, 0);
    }
}

TEST(Lab, DeviceAddressesAnswerFromTheirOwnAddress)
{
    QUdpSocket device;
    ASSERT_TRUE(device.bind(QHostAddress(lab::deviceAddress(0, 0)), 0));
    QUdpSocket computer;
    ASSERT_TRUE(computer.bind(QHostAddress::AnyIPv4, 0));
    ASSERT_EQ(device.writeDatagram("reply", QHostAddress(QStringLiteral("10.213.0.1")), computer.localPort()), 5);
    ASSERT_TRUE(waitUntil([&] { return computer.hasPendingDatagrams(); }));
    QHostAddress from;
    QByteArray data(64, 0);
    data.resize(computer.readDatagram(data.data(), data.size(), &from));
    EXPECT_EQ(from.toString(), lab::deviceAddress(0, 0));
}

TEST(Lab, TheWizardSeesOneBroadcastInterfacePerNetwork)
{
    int broadcastCapable = 0;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.broadcast().isNull())
                ++broadcastCapable;
    }
    EXPECT_EQ(broadcastCapable, lab::hostAddresses().size());
}
