#pragma once
// What a dialog may call on its opener. Each callback is its own small interface, because
// openers answer different subsets; a dialog sends one through sendIfAnswers, so an opener
// that does not implement the interface simply gets nothing.

#include <QString>

struct OpenResetWindowReceiver {
    virtual ~OpenResetWindowReceiver() = default;
    virtual void openResetWindow() = 0;
};

struct ReOpenDiagLEDStateREDReceiver {
    virtual ~ReOpenDiagLEDStateREDReceiver() = default;
    virtual void reOpenDiagLEDStateRED() = 0;
};

struct NoteResettingClickedReceiver {
    virtual ~NoteResettingClickedReceiver() = default;
    virtual void NoteResettingClicked() = 0;
};

struct PerformResetReadyToCheckUserReceiver {
    virtual ~PerformResetReadyToCheckUserReceiver() = default;
    virtual void performResetReadyToCheckUser(const QString& account, const QString& password) = 0;
};

struct CancelResetNVRReceiver {
    virtual ~CancelResetNVRReceiver() = default;
    virtual void cancelResetNVR() = 0;
};

struct EndDialogReceiver {
    virtual ~EndDialogReceiver() = default;
    virtual void endDialog() = 0;
};

struct ToFormatReceiver {
    virtual ~ToFormatReceiver() = default;
    virtual void toFormat() = 0;
};

struct NotToFormatReceiver {
    virtual ~NotToFormatReceiver() = default;
    virtual void notToFormat() = 0;
};

struct NoteHddInstallClickedReceiver {
    virtual ~NoteHddInstallClickedReceiver() = default;
    virtual void NoteHddInstallClicked() = 0;
};

struct ToRescanReceiver {
    virtual ~ToRescanReceiver() = default;
    virtual void toRescan() = 0;
};

struct ToRetryReceiver {
    virtual ~ToRetryReceiver() = default;
    virtual void toRetry() = 0;
};

struct ToSkipReceiver {
    virtual ~ToSkipReceiver() = default;
    virtual void toSkip() = 0;
};
