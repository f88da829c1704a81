#pragma once
// How a test waits for something it expects: until it has happened, or at once when what it
// depends on has failed (a process that exited, a request that ended in an error), or when a
// limit that only a hang reaches has passed. A busy machine can hold back the test, the simulator
// and the wizard's own timers for many seconds; no wait gives up on that, and none costs more
// than the event it waits for.
//
//   ASSERT_TRUE(waitUntil([&] { return !nav.log.isEmpty(); }));
//   ASSERT_TRUE(waitUntil([&] { return done; }, [&] { return !errors.empty(); })) << errors;
//
// Waits that show that something does not happen (no second report, nothing more opens) are
// short on purpose and stay so: a busy machine can only make them pass, never fail.

#include <QTest>

// Minutes: long past anything a loaded machine takes, reached only when the event never comes.
constexpr int kHangMs = 180'000;

// Runs the event loop until done() holds (true), or until the hang limit has passed (false).
template <typename Done>
bool waitUntil(Done done, int limitMs = kHangMs)
{
    return QTest::qWaitFor(done, limitMs);
}

// Runs the event loop until done() holds (true), or until failed() holds or the hang limit has
// passed (false). done() is asked first, so an event that came with its failure still counts.
template <typename Done, typename Failed>
bool waitUntil(Done done, Failed failed, int limitMs = kHangMs)
{
    bool ended = false;
    (void)QTest::qWaitFor([&] { return (ended = done()) || failed(); }, limitMs);
    return ended;
}
