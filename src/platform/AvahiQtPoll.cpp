/*
 * Fills a table of plain functions through which Avahi creates, changes and frees its watches and
 * time-outs. Each creating function finds the parent QObject in the table's userdata, makes the Qt
 * objects under it and hands back a heap struct that holds them with Avahi's callback. Events then
 * reach that callback from the Qt event loop, and it may free its own handle while it runs.
 * Freeing deletes the struct at once but the Qt objects later.
 */
#include "platform/AvahiQtPoll.h"

#include <QSocketNotifier>
#include <QTimer>
#include <sys/time.h>

#include <algorithm>
#include <climits>

// The two opaque types of avahi-common/watch.h.
struct AvahiWatch {
    int fd = -1;
    AvahiWatchEvent wanted{};
    int happened = 0; // the events of the callback that is running
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
};

struct AvahiTimeout {
    QTimer* timer = nullptr;
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
};

namespace {

QObject* ownerOf(const AvahiPoll* api) { return static_cast<QObject*>(api->userdata); }

// Notifiers and timers may be freed from inside their own callbacks: stop them now, delete them
// when control is back in the event loop.
void retire(QObject* object)
{
    if (!object)
        return;
    object->disconnect();
    object->deleteLater();
}

void dispatch(AvahiWatch* w, AvahiWatchEvent event)
{
    // Set before the call, since the callback may ask watchGetEvents what happened.
    w->happened = event;
    // The callback may free the watch: nothing touches it afterwards.
    w->callback(w, w->fd, event, w->userdata);
}

void applyEvents(AvahiWatch* w)
{
    w->read->setEnabled(w->wanted & AVAHI_WATCH_IN);
    w->write->setEnabled(w->wanted & AVAHI_WATCH_OUT);
}

AvahiWatch* watchNew(const AvahiPoll* api, int fd, AvahiWatchEvent event, AvahiWatchCallback callback,
                     void* userdata)
{
    auto* w = new AvahiWatch;
    w->fd = fd;
    w->wanted = event;
    w->callback = callback;
    w->userdata = userdata;
    w->read = new QSocketNotifier(fd, QSocketNotifier::Read, ownerOf(api));
    w->write = new QSocketNotifier(fd, QSocketNotifier::Write, ownerOf(api));
    // The lambda holds a bare pointer to the watch; retire cuts this connection before watchFree
    // deletes the watch, so no late signal uses it.
    QObject::connect(w->read, &QSocketNotifier::activated, w->read, [w] { dispatch(w, AVAHI_WATCH_IN); });
    QObject::connect(w->write, &QSocketNotifier::activated, w->write, [w] { dispatch(w, AVAHI_WATCH_OUT); });
    // New notifiers start enabled, and a write notifier nobody asked for would fire over and over
    // while the socket has room.
    applyEvents(w);
    return w;
}

void watchUpdate(AvahiWatch* w, AvahiWatchEvent event)
{
    w->wanted = event;
    applyEvents(w);
}

AvahiWatchEvent watchGetEvents(AvahiWatch* w) { return AvahiWatchEvent(w->happened); }

void watchFree(AvahiWatch* w)
{
    w->read->setEnabled(false);
    w->write->setEnabled(false);
    retire(w->read);
    retire(w->write);
    delete w;
}

void arm(AvahiTimeout* t, const struct timeval* tv)
{
    // No time means disarmed: the timer is kept and a later update can start it again.
    if (!tv) {
        t->timer->stop();
        return;
    }
    struct timeval now {};
    gettimeofday(&now, nullptr);
    // Avahi gives an absolute time of day, QTimer wants a delay. Due at 10.2 s with now at 9.9 s:
    // 1 * 1000 + (-700000 / 1000) = 300 ms. A moment already past becomes 0 and fires on the next
    // pass of the loop.
    const long long ms = (static_cast<long long>(tv->tv_sec) - now.tv_sec) * 1000
                         + (static_cast<long long>(tv->tv_usec) - now.tv_usec) / 1000;
    t->timer->start(int(std::clamp<long long>(ms, 0, INT_MAX)));
}

AvahiTimeout* timeoutNew(const AvahiPoll* api, const struct timeval* tv, AvahiTimeoutCallback callback, void* userdata)
{
    auto* t = new AvahiTimeout;
    t->callback = callback;
    t->userdata = userdata;
    t->timer = new QTimer(ownerOf(api));
    t->timer->setSingleShot(true);
    QObject::connect(t->timer, &QTimer::timeout, t->timer, [t] { t->callback(t, t->userdata); });
    arm(t, tv);
    return t;
}

void timeoutUpdate(AvahiTimeout* t, const struct timeval* tv) { arm(t, tv); }

void timeoutFree(AvahiTimeout* t)
{
    t->timer->stop();
    retire(t->timer);
    delete t;
}

} // namespace

AvahiQtPoll::AvahiQtPoll()
    : m_owner(std::make_unique<QObject>())
{
    m_api.userdata = m_owner.get();
    m_api.watch_new = watchNew;
    m_api.watch_update = watchUpdate;
    m_api.watch_get_events = watchGetEvents;
    m_api.watch_free = watchFree;
    m_api.timeout_new = timeoutNew;
    m_api.timeout_update = timeoutUpdate;
    m_api.timeout_free = timeoutFree;
}

AvahiQtPoll::~AvahiQtPoll() = default;
