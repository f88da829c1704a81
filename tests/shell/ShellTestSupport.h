#pragma once
// Helpers shared by the shell's widget tests.

#include "OfflineStepClients.h"
#include "lang/HMLocalization.h"
#include "platform/NotificationCenter.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// Loads a language table straight into the shared localization object.
inline void useTexts(const QString& code, const QHash<QString, QString>& texts)
{
    HMLocalization* l = HMLocalization::sharedInstance();
    l->setActiveLanguage(code);
    QHash<QString, QString> upper;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    l->setLocalizedStrings(upper);
}

// Records every "changeReminder" page name and "greyViewCovered" value, in order.
class NotificationLog : public QObject {
public:
    NotificationLog()
    {
        for (const char* name : {"changeReminder", "greyViewCovered"}) {
            const QString n = QString::fromLatin1(name);
            NotificationCenter::defaultCenter().addObserver(this, n, [this, n](const Notification& note) {
                const QString key = n == QLatin1String("changeReminder") ? QStringLiteral("steps") : n;
                entries << note.userInfo.value(key).toString();
            });
        }
    }
    QStringList entries;
};

// The named control of a page or window (outlet names are object names).
template <typename T = QWidget>
T* child(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// The step pages these tests put on screen talk to no device.
inline const bool kStepPagesOffline = (useOfflineStepClients(), true);
