// Avahi's main-loop table on the Qt event loop: watches and time-outs fire, can be changed and
// can be freed from inside their own callbacks.
#include "Waits.h"
#include "platform/AvahiQtPoll.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

namespace {
struct Seen {
    const AvahiPoll* api = nullptr;
    int watchCalls = 0;
    int lastEvent = 0;
    int reportedEvents = 0;
    bool freeInCallback = false;
    int timeoutCalls = 0;
    AvahiWatch* watch = nullptr;
    AvahiTimeout* timeout = nullptr;
};

void onWatch(AvahiWatch* w, int fd, AvahiWatchEvent event, void* userdata)
{
    auto* seen = static_cast<Seen*>(userdata);
    ++seen->watchCalls;
    seen->lastEvent = event;
    seen->reportedEvents = seen->api->watch_get_events(w);
    char buffer[16];
    if (event & AVAHI_WATCH_IN)
        (void)::read(fd, buffer, sizeof buffer);
    if (seen->freeInCallback) {
        seen->api->watch_free(w);
        seen->watch = nullptr;
    }
}

void onTimeout(AvahiTimeout* t, void* userdata)
{
    auto* seen = static_cast<Seen*>(userdata);
    ++seen->timeoutCalls;
    seen->api->timeout_free(t);
    seen->timeout = nullptr;
}

timeval inMs(int ms)
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tv.tv_usec += ms * 1000;
    tv.tv_sec += tv.tv_usec / 1000000;
    tv.tv_usec %= 1000000;
    return tv;
}
} // namespace

TEST(AvahiQtPoll, WatchesFollowTheirEventsAndMayBeFreedInTheirCallback)
{
    AvahiQtPoll poll;
    Seen seen;
    seen.api = poll.api();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);

    seen.watch = seen.api->watch_new(seen.api, fds[0], AVAHI_WATCH_IN, onWatch, &seen);
    QTest::qWait(20);
    EXPECT_EQ(seen.watchCalls, 0); // nothing to read yet

    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    ASSERT_TRUE(waitUntil([&] { return seen.watchCalls == 1; }));
    EXPECT_EQ(seen.lastEvent, AVAHI_WATCH_IN);
    EXPECT_EQ(seen.reportedEvents, AVAHI_WATCH_IN);

    // Switched off: data waits unseen.
    seen.api->watch_update(seen.watch, AvahiWatchEvent(0));
    ASSERT_EQ(::write(fds[1], "y", 1), 1);
    QTest::qWait(30);
    EXPECT_EQ(seen.watchCalls, 1);

    // Switched on again, and freed by its own callback.
    seen.freeInCallback = true;
    seen.api->watch_update(seen.watch, AVAHI_WATCH_IN);
    ASSERT_TRUE(waitUntil([&] { return seen.watchCalls == 2; }));
    EXPECT_EQ(seen.watch, nullptr);
    ASSERT_EQ(::write(fds[1], "z", 1), 1);
    QTest::qWait(30);
    EXPECT_EQ(seen.watchCalls, 2);

    // A write watch fires as soon as the pipe takes data.
    Seen out;
    out.api = poll.api();
    out.freeInCallback = true;
    out.watch = out.api->watch_new(out.api, fds[1], AVAHI_WATCH_OUT, onWatch, &out);
    ASSERT_TRUE(waitUntil([&] { return out.watchCalls == 1; }));
    EXPECT_EQ(out.lastEvent, AVAHI_WATCH_OUT);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(AvahiQtPoll, TimeoutsFireAtTheirTimeAndCanBeMovedOrDisabled)
{
    AvahiQtPoll poll;
    Seen seen;
    seen.api = poll.api();
    QElapsedTimer clock;
    clock.start();
    timeval tv = inMs(60);
    seen.timeout = seen.api->timeout_new(seen.api, &tv, onTimeout, &seen);
    ASSERT_TRUE(waitUntil([&] { return seen.timeoutCalls == 1; }));
    EXPECT_GE(clock.elapsed(), 50);
    EXPECT_EQ(seen.timeout, nullptr); // freed in its callback

    // Disabled, then moved into the past: fires at once.
    seen.timeout = seen.api->timeout_new(seen.api, nullptr, onTimeout, &seen);
    QTest::qWait(30);
    EXPECT_EQ(seen.timeoutCalls, 1);
    timeval past = inMs(-1000);
    seen.api->timeout_update(seen.timeout, &past);
    ASSERT_TRUE(waitUntil([&] { return seen.timeoutCalls == 2; }));
}
