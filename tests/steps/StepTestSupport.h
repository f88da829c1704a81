#pragma once
// Helpers of the step page tests: alerts and dialogs answered at once, texts by key, records.

#include "OfflineStepClients.h"
#include "RecordKit.h"
#include "WidgetKit.h"
#include "dialogs/DialogRunner.h"
#include "controls/furniture/ContentBox.h"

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
    useTexts(code, texts);
}

// A recorder at 10.213.0.<lastIpByte>, MAC 00:11:22:33:44:<lastMacByte>.
inline TZarvoReply recorder(int lastIpByte, int lastMacByte, int protoLowByte = 1)
{
    return RecorderRecord()
        .ip(QStringLiteral("10.213.0.%1").arg(int(std::uint8_t(lastIpByte))))
        .mac(QStringLiteral("00:11:22:33:44:%1").arg(int(std::uint8_t(lastMacByte)), 2, 16, QLatin1Char('0')))
        .protocolLowByte(std::uint8_t(protoLowByte));
}

inline const SocketError kTimeout{SocketError::kReceiveTimeout, {}};
inline const SocketError kSendFailed{SocketError::kSendTimeout, {}};

// Records the "changeReminder" page names.
struct ReminderLog : NotificationLog {
    ReminderLog()
        : NotificationLog({QStringLiteral("changeReminder")})
    {
    }
    QStringList& steps = entries;
};

// Types an account and a password into the factory-reset prompt and presses its OK.
inline void answerResetPrompt(QDialog& prompt, const QString& account, const QString& password)
{
    named<QLineEdit>(prompt, "edAccount")->setText(account);
    named<QLineEdit>(prompt, "edPassword")->setText(password);
    QTest::mouseClick(named<QPushButton>(prompt, "lbSave"), Qt::LeftButton);
}
