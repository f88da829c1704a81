#pragma once
// The program's one notification centre: a post carries a name, the posting object and a
// user-info map; observers are called synchronously, in the order they registered, and are
// dropped automatically when their context object is destroyed.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

struct Notification {
    QString name;
    QObject* object = nullptr;
    QVariantMap userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Registers handler for name from any sender (sender == nullptr) or from one sender only.
    // The registration ends when context is destroyed or removeObserver(context) is called.
    void addObserver(QObject* context, const QString& name, Handler handler, QObject* sender = nullptr);
    void removeObserver(QObject* context);
    void removeObserver(QObject* context, const QString& name);

    void post(const QString& name, QObject* object = nullptr, const QVariantMap& userInfo = {});

private:
    struct Entry {
        quint64 id;
        QPointer<QObject> context;
        bool contextWasSet;
        QString name;
        QPointer<QObject> sender;
        bool senderWasSet;
        Handler handler;
    };
    std::vector<Entry> m_entries;
    quint64 m_nextId = 1;
};
