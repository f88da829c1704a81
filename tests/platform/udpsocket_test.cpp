// The queue semantics of UdpSocket, on 127.0.0.1 only.
#include "UdpSocketProbe.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");

struct Loopback {
    UdpSocketProbe probe;
    UdpSocket* sock = probe.attach(new UdpSocket);
    QUdpSocket peer;

    Loopback()
    {
        EXPECT_TRUE(sock->bindToPort(0, kLoopback));
        EXPECT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    }
    void send(const QByteArray& data) { ASSERT_EQ(peer.writeDatagram(data, QHostAddress::LocalHost, sock->localPort()), data.size()); }
};

} // namespace

TEST(UdpSocket, AcceptEndsTheReceiveAndTheNextTimesOutFromWhenItBecameCurrent)
{
    Loopback l;
    l.sock->receiveWithTimeout(kHangMs, 1);
    l.sock->receiveWithTimeout(150, 2);
    QTest::qWait(200); // longer than the second receive's time-out: it is not current yet
    EXPECT_TRUE(l.probe.events.isEmpty());
    l.send("one");
    ASSERT_TRUE(l.probe.waitForEvents(2));
    EXPECT_EQ(l.probe.events, QStringList({"data 1 one", "notdata 2 5"}));
    EXPECT_GE(l.probe.times[1] - l.probe.times[0], 140);
    EXPECT_EQ(l.probe.lastHost, kLoopback);
    EXPECT_EQ(l.probe.lastPort, l.peer.localPort());
    EXPECT_EQ(l.probe.errors[0].message, QStringLiteral("Receive operation timed out"));
    EXPECT_TRUE(l.probe.errors[0].isReceiveTimeout());

    // After a time-out the next queued receive takes the next datagram.
    l.sock->receiveWithTimeout(50, 3);
    l.sock->receiveWithTimeout(-1, 4);
    ASSERT_TRUE(l.probe.waitForEvents(3));
    l.send("two");
    ASSERT_TRUE(l.probe.waitForEvents(4));
    EXPECT_EQ(l.probe.events.mid(2), QStringList({"notdata 3 5", "data 4 two"}));

    // The discovery pattern: queue the next receive from inside the callback, then accept.
    l.probe.accept = [&](const QByteArray&) {
        l.sock->receiveWithTimeout(100, 5);
        return true;
    };
    l.sock->receiveWithTimeout(-1, 6);
    l.send("three");
    ASSERT_TRUE(l.probe.waitForEvents(6));
    EXPECT_EQ(l.probe.events.mid(4), QStringList({"data 6 three", "notdata 5 5"}));
    EXPECT_GE(l.probe.times[5] - l.probe.times[4], 95);
}

TEST(UdpSocket, DeclineKeepsTheReceiveAndItsTimeOutRunning)
{
    Loopback l;
    l.probe.accept = [](const QByteArray& data) { return data == "wanted"; };
    l.sock->receiveWithTimeout(600, 7);
    l.sock->receiveWithTimeout(-1, 8);
    l.send("other");
    ASSERT_TRUE(l.probe.waitForEvents(1));
    QTest::qWait(100);
    // Taking a datagram only counts inside its delivery: a call between two deliveries is no
    // answer to the next one.
    l.sock->acceptDatagram();
    l.send("another");
    ASSERT_TRUE(l.probe.waitForEvents(2));
    // Declined datagrams do not postpone the time-out. A postponed one would end 600 ms or more
    // after the last of them; the kept one ends 600 ms after the receive became current, which
    // was at least 100 ms before that datagram came. So the kept one comes before a 550 ms timer
    // started now, a postponed one after it; and timers that are due fire in the order of their
    // deadlines, so a slow machine cannot swap the two.
    bool referenceFirst = false;
    QTimer reference;
    reference.setSingleShot(true);
    reference.setTimerType(Qt::PreciseTimer);
    QObject::connect(&reference, &QTimer::timeout, [&] { referenceFirst = l.probe.events.size() < 3; });
    reference.start(550);
    ASSERT_TRUE(l.probe.waitForEvents(3));
    EXPECT_EQ(l.probe.events, QStringList({"data 7 other", "data 7 another", "notdata 7 5"}));
    EXPECT_GE(l.probe.times[2], 590);
    EXPECT_FALSE(referenceFirst) << "the declined datagrams postponed the time-out";
    l.send("wanted");
    ASSERT_TRUE(l.probe.waitForEvents(4));
    EXPECT_EQ(l.probe.events[3], QStringLiteral("data 8 wanted"));
}

TEST(UdpSocket, AnswerGivenAfterTheReceiveEndedInsideTheCallbackBelongsToNothing)
{
    // A delegate that runs a nested event loop (a dialog) while deciding: the receive times out
    // meanwhile, no second datagram is handed over inside the first callback, and the late
    // answer does not end the receive that took over. (The datagrams wait in the kernel before
    // the receive is queued, and the event loop hands over a readable socket before a due timer,
    // so the first one comes before the time-out.)
    Loopback l;
    bool nested = false;
    l.probe.accept = [&](const QByteArray&) {
        if (!nested) {
            nested = true;
            EXPECT_TRUE(waitUntil([&] { return !l.probe.errors.isEmpty(); })) << "the receive did not time out";
        }
        return true;
    };
    l.send("one");
    l.send("two");
    l.sock->receiveWithTimeout(100, 1);
    l.sock->receiveWithTimeout(-1, 2);
    l.sock->receiveWithTimeout(-1, 3);
    ASSERT_TRUE(l.probe.waitForEvents(3));
    QTest::qWait(50);
    EXPECT_EQ(l.probe.events, QStringList({"notdata 1 5", "data 1 one", "data 2 two"}));
}

TEST(UdpSocket, ReadsNothingWhileNoReceiveIsQueued)
{
    Loopback l;
    l.send("early");
    QTest::qWait(100);
    EXPECT_TRUE(l.probe.events.isEmpty());

    // The datagram waited in the kernel; it goes to the first receive queued.
    l.sock->receiveWithTimeout(-1, 1);
    EXPECT_TRUE(l.probe.events.isEmpty()); // never inside receiveWithTimeout itself
    ASSERT_TRUE(l.probe.waitForEvents(1));
    l.send("late");
    QTest::qWait(100);
    EXPECT_EQ(l.probe.events, QStringList({"data 1 early"}));
    l.sock->receiveWithTimeout(-1, 2);
    ASSERT_TRUE(l.probe.waitForEvents(2));
    EXPECT_EQ(l.probe.events[1], QStringLiteral("data 2 late"));
}

TEST(UdpSocket, ReportsSendsAndFailuresWithoutTimeoutCodes)
{
    Loopback l;
    EXPECT_TRUE(l.sock->sendData("hello", kLoopback, l.peer.localPort(), kHangMs, 11));
    EXPECT_TRUE(l.probe.events.isEmpty()); // reported on a later turn
    // Too large for one datagram: the system refuses it.
    EXPECT_TRUE(l.sock->sendData(QByteArray(70000, 'x'), kLoopback, l.peer.localPort(), kHangMs, 12));
    ASSERT_TRUE(l.probe.waitForEvents(2));
    EXPECT_EQ(l.probe.events, QStringList({"sent 11", "notsent 12 2"}));
    EXPECT_FALSE(l.probe.errors[0].message.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return l.peer.hasPendingDatagrams(); }));
    EXPECT_EQ(l.peer.receiveDatagram().data(), QByteArray("hello"));

    // Not queued at all.
    EXPECT_FALSE(l.sock->sendData("x", QString(), 1, 100, 13));
    EXPECT_FALSE(l.sock->sendData("x", kLoopback, 0, 100, 14));
    EXPECT_FALSE(l.sock->sendDataOutOfInterface("x", kLoopback, 1, QStringLiteral("no-such-if0"), 100, 15));
    SocketError error;
    UdpSocket other;
    EXPECT_FALSE(other.bindToPort(l.sock->localPort(), kLoopback, &error));
    EXPECT_EQ(error.code, SocketError::kSocketFailure);
    EXPECT_FALSE(other.bindToPort(0, QStringLiteral("127.1"), &error));
    EXPECT_EQ(error.code, SocketError::kBadParameter);
}

TEST(UdpSocket, SendThatCannotGoOutInTimeReportsCode4)
{
    Loopback l;
    EXPECT_TRUE(l.sock->sendData("late", kLoopback, l.peer.localPort(), 30, 21));
    EXPECT_TRUE(l.sock->sendData("next", kLoopback, l.peer.localPort(), kHangMs, 22));
    QThread::msleep(80); // the event loop does not come round within the first send's time
    ASSERT_TRUE(l.probe.waitForEvents(2));
    EXPECT_EQ(l.probe.events, QStringList({"notsent 21 4", "sent 22"}));
    EXPECT_EQ(l.probe.errors[0].message, QStringLiteral("Send operation timed out"));
}

TEST(UdpSocket, CloseDropsQueuedOperationsAndReportsOnALaterTurn)
{
    Loopback l;
    l.sock->receiveWithTimeout(50, 1);
    l.sock->sendData("dropped", kLoopback, l.peer.localPort(), 50, 2);
    l.sock->close();
    EXPECT_TRUE(l.sock->isClosed());
    EXPECT_TRUE(l.probe.events.isEmpty());
    ASSERT_TRUE(l.probe.waitForEvents(1));
    QTest::qWait(150);
    EXPECT_EQ(l.probe.events, QStringList({"closed"}));
    EXPECT_FALSE(l.peer.hasPendingDatagrams());
    EXPECT_FALSE(l.sock->sendData("x", kLoopback, l.peer.localPort(), 50, 3));
    l.sock->close(); // a second close reports nothing more
    l.sock->receiveWithTimeout(-1, 4);
    EXPECT_EQ(l.probe.events, QStringList({"closed"}));
    ASSERT_TRUE(l.probe.waitForEvents(2));
    QTest::qWait(20);
    EXPECT_EQ(l.probe.events, QStringList({"closed", "notdata 4 3"}));
}

TEST(UdpSocket, DelegateMayCloseOrDeleteTheSocketInsideAnyCallback)
{
    using Action = UdpSocketProbe::Action;
    // Each situation leaves more work queued behind its first callback, which must not happen
    // once the socket was closed or deleted from inside that callback. What the first callback
    // reports has all the time it needs; what is left behind would report within a short wait.
    const QMap<QString, std::function<void(Loopback&)>> situations = {
        {"data", [](Loopback& l) {
             l.send("one");
             l.send("two");
             l.sock->receiveWithTimeout(kHangMs, 1);
             l.sock->receiveWithTimeout(100, 2);
         }},
        {"notdata", [](Loopback& l) {
             l.sock->receiveWithTimeout(0, 1);
             l.sock->receiveWithTimeout(100, 2);
         }},
        {"sent", [](Loopback& l) {
             l.sock->sendData("s", kLoopback, l.peer.localPort(), kHangMs, 3);
             l.sock->sendData("t", kLoopback, l.peer.localPort(), 200, 4);
         }},
        {"notsent", [](Loopback& l) {
             l.sock->sendData(QByteArray(70000, 'x'), kLoopback, l.peer.localPort(), kHangMs, 3);
             l.sock->sendData("t", kLoopback, l.peer.localPort(), 200, 4);
         }},
        {"closed", [](Loopback& l) { l.sock->close(); }},
    };
    for (auto it = situations.begin(); it != situations.end(); ++it) {
        for (Action action : {Action::Close, Action::DeleteLater, Action::Delete}) {
            if (it.key() == QLatin1String("closed") && action == Action::Close)
                continue;
            const QString name = QStringLiteral("%1 %2").arg(it.key()).arg(int(action));
            Loopback l;
            QPointer<UdpSocket> sock(l.sock);
            l.probe.actOn = it.key();
            l.probe.action = action;
            it.value()(l);
            ASSERT_TRUE(l.probe.waitForEvents(1)) << qPrintable(name);
            // What was left behind has 150 ms from the first callback to show; a close from inside
            // it is reported on a later turn.
            const QDeadlineTimer nothingMore(150);
            if (action == Action::Close) {
                ASSERT_TRUE(l.probe.waitForEvents(2)) << qPrintable(name);
            }
            QTest::qWait(int(nothingMore.remainingTime()));
            QStringList expected = {l.probe.events.first()};
            EXPECT_TRUE(expected[0].startsWith(it.key())) << qPrintable(name);
            if (action == Action::Close)
                expected << QStringLiteral("closed");
            EXPECT_EQ(l.probe.events, expected) << qPrintable(name);
            EXPECT_EQ(sock.isNull(), action != Action::Close) << qPrintable(name);
            if (it.key() == QLatin1String("sent")) {
                EXPECT_TRUE(l.peer.hasPendingDatagrams());
                l.peer.receiveDatagram();
                EXPECT_FALSE(l.peer.hasPendingDatagrams()) << qPrintable(name);
            }
        }
    }
}
