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
// Every wait also ends at once when the simulator of the test has exited while it was wanted
// (SimProcess reports that as a failure of its own).
//
// Waits that show that something does not happen (no second report, nothing more opens) are
// short on purpose and stay so: a busy machine can only make them pass, never fail.

#include <QString>
#include <QTest>

// Minutes: long past anything a loaded machine takes, reached only when the event never comes.
constexpr int kHangMs = 180'000;

// Why every wait of the running test is bound to fail (empty while nothing is): the simulator
// sets it when it exits under a test that still uses it.
inline QString& waitsBrokenBy()
{
    static QString why;
    return why;
}

// Runs the event loop until done() holds (true), or until failed() holds, the simulator has
// exited or the hang limit has passed (false). done() is asked first, so an event that came with
// its failure still counts.
template <typename Done, typename Failed>
bool waitUntil(Done done, Failed failed, int limitMs = kHangMs)
{
    bool ended = false;
    (void)QTest::qWaitFor([&] { return (ended = done()) || failed() || !waitsBrokenBy().isEmpty(); }, limitMs);
    return ended;
}

// Runs the event loop until done() holds (true), or until the simulator has exited or the hang
// limit has passed (false).
template <typename Done>
bool waitUntil(Done done, int limitMs = kHangMs)
{
    return waitUntil(done, [] { return false; }, limitMs);
}
