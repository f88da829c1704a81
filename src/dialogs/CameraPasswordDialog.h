#pragma once
// What the two camera password windows share (DiagNewPassword, DiagVerifyPassword): they float
// above the main window without a modal run, one camera each, and live on after their window has
// closed until their last device reply has been handled. Each window has clients and requests of
// its own: no other window or page can end them, so every exchange ends with its outcome.
//
// Ways out: Cancel undims and closes; closePanel() closes, undims and asks the camera table to
// reload (needReloadTableView); every closing of the window (also Esc and the window's close
// button) undims and emits endDialog. A window opened with setReleaseWhenDone(true)
// deletes itself once it is closed and no reply is outstanding.
//
// The window writes no camera record: when its exchange ends it sends loginResult (the login that
// now works, or why there is none) once, and the camera page that owns the cameras keeps it.

#include "device/RecorderSession.h"
#include "device/TZarvoReply.h"
#include "dialogs/CameraDialogClients.h"
#include "dialogs/CameraLoginResult.h"
#include "dialogs/DiagWindowController.h"

#include <QLabel>
#include <QPushButton>

#include <memory>
#include <optional>

class CameraPasswordDialog : public DiagWindowController {
    Q_OBJECT
public:
    // Login attempts the recorder may answer "no" to before the dialog gives up.
    static constexpr int kMaxLoginAttempts = 3;

    ~CameraPasswordDialog() override;

    // The camera as it is now, in the given row of the page's list (the opener connects endDialog,
    // loginResult and needReloadTableView where it builds the window).
    void setCamera(const TCameraInfo& camera, std::size_t row = 0);
    // The recorder the camera hangs on and its administrator login: the dialog keeps a copy of
    // the record (it may outlive the page that opened it) and hands the session to its clients.
    // Without one, every recorder exchange is refused.
    void setSession(const RecorderSession& session);
    void setReleaseWhenDone(bool release) { m_releaseWhenDone = release; }

    const TCameraInfo& camera() const { return m_camera; }
    const std::optional<TZarvoReply>& selectedNvr() const { return m_nvr; }
    bool windowClosed() const { return m_windowClosed; }
    int outstandingReplies() const { return m_outstanding; }

    void closePanel();
    // A one-button warning alert, run modally.
    void showMessageBox(const QString& text);

    // Device callbacks. A login that holds goes on with the window's own request (loggedIn); one
    // that does not is sent again or, after the last attempt, the user is told and the window closes.
    void onStartLogin(const TLoginInfo& info);
    void onHttpDidError(const HttpError& error);

signals:
    // The window closed, whichever way.
    void endDialog();
    // The exchange ended (sent once).
    void loginResult(const CameraLoginResult& result);
    // The camera table should show its cameras again.
    void needReloadTableView();

public slots:
    void reject() override;

protected:
    explicit CameraPasswordDialog(QWidget* parent);

    void windowWillClose() override;
    void closeWindow();

    // The title ("<text of titleKey> <camera model>:", also the window's) and the OK and Cancel
    // captions, with their accessible names.
    void setTitleAndButtons(QLabel* title, const QString& titleKey, QPushButton* save, QPushButton* cancel);

    // The login that opens every recorder exchange.
    void sendLogin();
    // The recorder took the login; its key signs the next request.
    virtual void loggedIn(const TLoginInfo& login) = 0;

    // Bookkeeping of the replies still to come; the last one may release the dialog.
    void expectReply() { ++m_outstanding; }
    void replyArrived();
    void releaseIfDone();

    CameraDialogClients& clients() { return *m_clients; }
    // Sends loginResult, the first time only.
    void report(CameraLoginResult::Outcome outcome, const CameraLogin& login = {});
    void setControlsEnabled(std::initializer_list<QWidget*> controls, bool enabled);

    TCameraInfo m_camera;
    std::size_t m_row = 0;
    std::optional<TZarvoReply> m_nvr;

private:
    std::unique_ptr<CameraDialogClients> m_clients;
    int m_loginAttempts = 0;
    int m_outstanding = 0;
    bool m_windowClosed = false;
    bool m_releaseWhenDone = false;
    bool m_reported = false;
};

