// The reachability monitor on addresses it need not look up (nothing leaves the computer: a
// connected UDP socket sends nothing).
#include "Waits.h"
#include "platform/Reachability.h"

#include <QHostAddress>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The handler that ran for one start, or "none" while nothing has been reported.
QString outcome(const QString& host)
{
    QString seen = QStringLiteral("none");
    auto monitor = Reachability::reachabilityWithHostname(host);
    monitor->setReachableBlock([&] { seen = QStringLiteral("reachable"); });
    monitor->setUnreachableBlock([&] { seen = QStringLiteral("unreachable"); });
    monitor->startNotifier();
    EXPECT_EQ(seen, QStringLiteral("none")) << "reported within the start call";
    (void)waitUntil([&] { return seen != QLatin1String("none"); });
    return seen;
}

TEST(Reachability, AddressesAreCheckedWithoutALookupAndNoNameIsUnreachable)
{
    EXPECT_EQ(outcome(QStringLiteral("127.0.0.1")), QStringLiteral("reachable"));
    EXPECT_EQ(outcome(QStringLiteral(" 127.0.0.1 ")), QStringLiteral("reachable"));
    EXPECT_EQ(outcome(QString()), QStringLiteral("unreachable"));
    EXPECT_EQ(outcome(QStringLiteral("   ")), QStringLiteral("unreachable"));
}

TEST(Reachability, RouteCheckRefusesWhatIsNoAddress)
{
    EXPECT_TRUE(Reachability::routeExists(QHostAddress(QHostAddress::LocalHost)));
    EXPECT_FALSE(Reachability::routeExists(QHostAddress()));
}

TEST(Reachability, AMonitorLetGoBeforeItsReportReportsNothing)
{
    bool reported = false;
    {
        auto monitor = Reachability::reachabilityWithHostname(QStringLiteral("127.0.0.1"));
        monitor->setReachableBlock([&] { reported = true; });
        monitor->setUnreachableBlock([&] { reported = true; });
        monitor->startNotifier();
    }
    QTest::qWait(50);
    EXPECT_FALSE(reported);
}

} // namespace
