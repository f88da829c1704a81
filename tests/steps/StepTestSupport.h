#pragma once
// Helpers of the step page tests: alerts and dialogs answered at once, texts by key, records.

#include "OfflineStepClients.h"
#include "dialogs/DialogRunner.h"
#include "lang/HMLocalization.h"
#include "platform/NotificationCenter.h"
#include "controls/ContentBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

// Every modal run ends at once; the names of the dialogs that ran are kept in order.
struct ModalLog {
    ModalLog()
    {
        DialogRunner::setExecHook([this](QDialog& dialog) {
            runs << dialog.objectName();
            if (play)
                play(dialog);
            else
                dialog.reject();
        });
    }
    ~ModalLog() { DialogRunner::setExecHook({}); }
    int count(const char* name) const { return int(runs.count(QString::fromLatin1(name))); }
    QStringList runs;
    std::function<void(QDialog&)> play;
};

// Texts equal to their keys, in the given language.
inline void useKeyTexts(const QString& code = QStringLiteral("EN"), const QHash<QString, QString>& texts = {})
{
    HMLocalization* l = HMLocalization::sharedInstance();
    l->setActiveLanguage(code);
    QHash<QString, QString> upper;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    l->setLocalizedStrings(upper);
}

inline TZarvoReply recorder(int lastIpByte, int lastMacByte, int protoLowByte = 1)
{
    TZarvoReply r;
    const std::uint8_t ip[4] = {10, 213, 0, std::uint8_t(lastIpByte)};
    std::copy(std::begin(ip), std::end(ip), r.devIp().begin());
    const std::uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, std::uint8_t(lastMacByte)};
    std::copy(std::begin(mac), std::end(mac), r.devMac().begin());
    r.bytes[0x12] = std::uint8_t(protoLowByte);
    return r;
}

inline const SocketError kTimeout{SocketError::kReceiveTimeout, {}};
inline const SocketError kSendFailed{SocketError::kSendTimeout, {}};

// Records the "changeReminder" page names.
struct ReminderLog : QObject {
    ReminderLog()
    {
        NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("changeReminder"), [this](const Notification& n) {
            steps << n.userInfo.value(QStringLiteral("steps")).toString();
        });
    }
    QStringList steps;
};

// The named control (outlet names are object names).
inline const QObject* asObject(const QObject* o) { return o; }
inline const QObject* asObject(const QObject& o) { return &o; }
template <typename P>
const QObject* asObject(const std::unique_ptr<P>& p)
{
    return p.get();
}

template <typename T = QWidget, typename P>
T* named(const P& parent, const char* name)
{
    T* found = asObject(parent)->template findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// Types an account and a password into the factory-reset prompt and presses its OK.
inline void answerResetPrompt(QDialog& prompt, const QString& account, const QString& password)
{
    named<QLineEdit>(prompt, "edAccount")->setText(account);
    named<QLineEdit>(prompt, "edPassword")->setText(password);
    QTest::mouseClick(named<QPushButton>(prompt, "lbSave"), Qt::LeftButton);
}
