#pragma once
// Avahi's main-loop abstraction (AvahiPoll) on the Qt event loop: file-descriptor watches are
// QSocketNotifiers, time-outs are single-shot QTimers, and every callback runs on the thread
// that owns this object (the main thread). The object must outlive every Avahi client made with
// api(): freeing a client frees its watches and time-outs through the same table.

#include <avahi-common/watch.h>

#include <QObject>
#include <memory>

class AvahiQtPoll {
public:
    AvahiQtPoll();
    ~AvahiQtPoll();
    AvahiQtPoll(const AvahiQtPoll&) = delete;
    AvahiQtPoll& operator=(const AvahiQtPoll&) = delete;

    const AvahiPoll* api() const { return &m_api; }

private:
    AvahiPoll m_api{};
    // Parent of the notifiers and timers, so whatever Avahi did not free goes with this object.
    std::unique_ptr<QObject> m_owner;
};
