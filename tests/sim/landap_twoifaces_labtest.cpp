// A computer on two networks: each simulated recorder sits on one of them and hears only what
// reaches that network, as on two real LAN segments.
#include "Lab.h"
#include "SimProcess.h"
#include "Waits.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <set>

namespace {

// The senders of the replies to a request just sent: as many as are expected, waited for, and
// any others that come within 400 ms of the request.
std::set<QString> senders(QUdpSocket& socket, size_t expected)
{
    const QDeadlineTimer othersShow(400);
    std::set<QString> out;
    const auto take = [&] {
        while (socket.hasPendingDatagrams())
            out.insert(socket.receiveDatagram().senderAddress().toString());
        return out.size() >= expected;
    };
    waitUntil(take);
    QTest::qWait(int(othersShow.remainingTime()));
    take();
    return out;
}

} // namespace

TEST(LandapSimTwoNetworks, RecordersHearOnlyTheirOwnNetwork)
{
    const QJsonArray recorders{
        QJsonObject{{"mac", "00:11:22:33:44:01"}, {"ip", lab::deviceAddress(0, 0)}, {"generation", "1"}},
        QJsonObject{{"mac", "00:11:22:33:44:02"}, {"ip", lab::deviceAddress(1, 0)}, {"generation", "1"}},
    };
    SimProcess sim(QJsonObject{{"recorders", recorders}});
    ASSERT_TRUE(sim.isReady()) << qPrintable(sim.errorText());

    // A verify of "admin" with an empty password, addressed to the recorder on the second network.
    const QByteArray verify = QByteArray::fromHex("FDFD 0000 A300 001122334402 0AD50102 7777 0100 8000")
                              + QByteArray("YWRtaW4=").leftJustified(128, '\0');
    const QByteArray probe = QByteArray::fromHex("FDFD 0000 A100 FFFFFFFFFFFF 00000000 0000 0100 0000");
    struct Case {
        QByteArray datagram;
        const char* to;
        std::set<QString> answeredBy;
    };
    const Case cases[] = {
        {verify, "10.213.1.255", {"10.213.1.2"}},
        {verify, "10.213.0.255", {}},
        {probe, "10.213.0.255", {"10.213.0.2"}},
        {probe, "10.213.1.255", {"10.213.1.2"}},
        // leaves on the interface of the default route, the first network
        {probe, "255.255.255.255", {"10.213.0.2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        QUdpSocket computer;
        ASSERT_TRUE(computer.bind(QHostAddress::AnyIPv4, 0));
        ASSERT_EQ(computer.writeDatagram(c.datagram, QHostAddress(QString::fromLatin1(c.to)), 62976), c.datagram.size());
        EXPECT_EQ(senders(computer, c.answeredBy.size()), c.answeredBy);
    }
}
