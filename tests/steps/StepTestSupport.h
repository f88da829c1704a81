#pragma once
// Helpers of the step page tests: alerts and dialogs answered at once, socket failures, the reset prompt.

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

inline const SocketError kTimeout{SocketError::kReceiveTimeout, {}};
inline const SocketError kSendFailed{SocketError::kSendTimeout, {}};

// Types an account and a password into the factory-reset prompt and presses its OK.
inline void answerResetPrompt(QDialog& prompt, const QString& account, const QString& password)
{
    named<QLineEdit>(prompt, "edAccount")->setText(account);
    named<QLineEdit>(prompt, "edPassword")->setText(password);
    QTest::mouseClick(named<QPushButton>(prompt, "lbSave"), Qt::LeftButton);
}
