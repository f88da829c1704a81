// The ICMP echo on the lab's network: local addresses answer, an unused address of the lab
// network stays silent for the whole time-out, texts that are no address send nothing.
#include "Lab.h"
#include "Waits.h"

#include "platform/IcmpPing.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {
struct Outcome {
    int results = 0;
    bool answered = false;
    qint64 ms = 0;
};

Outcome pingAndWait(const QString& address, int timeoutMs = IcmpPing::kDefaultTimeoutMs)
{
    QObject context;
    Outcome out;
    QElapsedTimer clock;
    clock.start();
    IcmpPing::ping(address, &context, [&](bool answered) {
        ++out.results;
        out.answered = answered;
        out.ms = clock.elapsed();
    }, timeoutMs);
    EXPECT_EQ(out.results, 0) << "reported before returning";
    EXPECT_TRUE(waitUntil([&] { return out.results > 0; })) << qPrintable(address);
    QTest::qWait(50); // exactly one result
    return out;
}
} // namespace

TEST(IcmpPingLab, AnswersAndSilence)
{
    // An answer, and a text that is no address, come without waiting for the time-out: those
    // pings are given one that only a hang reaches, and a result that came from it would show as
    // a wait that ran out first.
    struct Case {
        QString address;
        bool answered;
        int timeoutMs;
        qint64 atLeastMs;
    };
    const Case cases[] = {
        {lab::hostAddresses().value(0), true, 2 * kHangMs, 0},
        {lab::deviceAddress(0, 3), true, 2 * kHangMs, 0},
        {QStringLiteral("127.0.0.1"), true, 2 * kHangMs, 0},
        {QStringLiteral("10.213.0.200"), false, IcmpPing::kDefaultTimeoutMs, 900}, // on the network, nobody there
        {QStringLiteral("10.213.0"), false, 2 * kHangMs, 0},
        {QStringLiteral("10.213.0.256"), false, 2 * kHangMs, 0},
        {QStringLiteral("localhost.x.y.z"), false, 2 * kHangMs, 0},
    };
    for (const Case& c : cases) {
        const Outcome out = pingAndWait(c.address, c.timeoutMs);
        EXPECT_EQ(out.results, 1) << qPrintable(c.address);
        EXPECT_EQ(out.answered, c.answered) << qPrintable(c.address);
        EXPECT_GE(out.ms, c.atLeastMs) << qPrintable(c.address);
    }
}

TEST(IcmpPingLab, SeveralAtOnceEachGetTheirOwnAnswer)
{
    QObject context;
    QMap<QString, bool> results;
    // The addresses that answer have all the time they need, the silent one runs out.
    const QStringList addresses{lab::deviceAddress(0, 1), QStringLiteral("10.213.0.201"), lab::deviceAddress(0, 2)};
    const int timeoutsMs[] = {kHangMs, 500, kHangMs};
    for (int i = 0; i < addresses.size(); ++i) {
        const QString a = addresses[i];
        IcmpPing::ping(a, &context, [&results, a](bool answered) { results.insert(a, answered); }, timeoutsMs[i]);
    }
    ASSERT_TRUE(waitUntil([&] { return results.size() == 3; }));
    EXPECT_TRUE(results.value(addresses[0]));
    EXPECT_FALSE(results.value(addresses[1]));
    EXPECT_TRUE(results.value(addresses[2]));
}

TEST(IcmpPingLab, NoResultAfterTheContextIsGone)
{
    int results = 0;
    {
        QObject context;
        IcmpPing::ping(QStringLiteral("10.213.0.202"), &context, [&](bool) { ++results; }, 200);
    }
    QTest::qWait(400);
    EXPECT_EQ(results, 0);

    // The result may destroy its own context.
    auto* context = new QObject;
    IcmpPing::ping(lab::hostAddresses().value(0), context, [&](bool) {
        ++results;
        delete context;
    });
    ASSERT_TRUE(waitUntil([&] { return results == 1; }));
}
