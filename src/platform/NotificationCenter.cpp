#include "platform/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject* context, const QString& name, Handler handler, QObject* sender)
{
    m_entries.push_back(Entry{m_nextId++, context, context != nullptr, name, sender, sender != nullptr,
                              std::move(handler)});
}

void NotificationCenter::removeObserver(QObject* context)
{
    std::erase_if(m_entries, [context](const Entry& e) { return e.contextWasSet && e.context == context; });
}

void NotificationCenter::removeObserver(QObject* context, const QString& name)
{
    std::erase_if(m_entries, [&](const Entry& e) {
        return e.contextWasSet && e.context == context && e.name == name;
    });
}

void NotificationCenter::post(const QString& name, QObject* object, const QVariantMap& userInfo)
{
    // Observers whose context has died are dropped before anything is delivered.
    std::erase_if(m_entries, [](const Entry& e) { return e.contextWasSet && e.context.isNull(); });

    // A handler may add or remove observers; deliver to a snapshot of the ids and look each
    // one up again before calling it, so removed observers are not called.
    std::vector<quint64> ids;
    for (const Entry& e : m_entries)
        if (e.name == name)
            ids.push_back(e.id);

    const Notification note{name, object, userInfo};
    for (quint64 id : ids) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end())
            continue;
        if (it->contextWasSet && it->context.isNull())
            continue;
        if (it->senderWasSet && (it->sender.isNull() || it->sender.data() != object))
            continue;
        Handler handler = it->handler; // the entry may go away while the handler runs
        handler(note);
    }
}
