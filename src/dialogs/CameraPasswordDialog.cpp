/*
 * Runs the login and closing steps that the camera password windows have in common. sendLogin()
 * counts a pending reply and starts the request; onStartLogin() hands over to loggedIn(), sends
 * the login again or gives up, and onHttpDidError() gives up at once. Giving up means report(),
 * then the alert, then closePanel(). The object may outlast its window, so both callbacks and
 * windowWillClose() finish in releaseIfDone().
 */
#include "dialogs/CameraPasswordDialog.h"
#include "dialogs/DialogLook.h"

#include "controls/base/Localized.h"
#include "dialogs/DialogRunner.h"
#include "platform/Formatter.h"

#include <QMessageBox>
#include <QPushButton>

CameraPasswordDialog::CameraPasswordDialog(QWidget* parent)
    : DiagWindowController(parent)
    , m_clients(CameraDialogClients::make(this))
{
}

CameraPasswordDialog::~CameraPasswordDialog() = default;

// report() sends back the row, MAC and address kept here, so the camera must be set before an
// exchange starts.
void CameraPasswordDialog::setCamera(const TCameraInfo& camera, std::size_t row)
{
    m_camera = camera;
    m_row = row;
}

void CameraPasswordDialog::report(CameraLoginResult::Outcome outcome, const CameraLogin& login)
{
    if (m_reported)
        return;
    m_reported = true;
    emit loginResult(CameraLoginResult{outcome, m_row, m_camera.mac, m_camera.ip, login});
}

void CameraPasswordDialog::setSession(const RecorderSession& session)
{
    m_nvr = session.record;
    m_clients->setSession(session);
}

void CameraPasswordDialog::reject()
{
    // Esc and the window's close button.
    closeWindow();
}

void CameraPasswordDialog::closeWindow()
{
    if (m_windowClosed)
        return;
    // Set before windowWillClose(), so that a slot of endDialog that closes the window again
    // returns at once instead of emitting a second time.
    m_windowClosed = true;
    windowWillClose();
}

void CameraPasswordDialog::windowWillClose()
{
    undim();
    hide();
    emit endDialog();
    releaseIfDone();
}

void CameraPasswordDialog::closePanel()
{
    closeWindow();
    undim();
    emit needReloadTableView();
}

void CameraPasswordDialog::showMessageBox(const QString& text)
{
    // A reply can fail after the window has closed; the alert then stands over the main window.
    QWidget* over = (!m_windowClosed && isVisible()) ? static_cast<QWidget*>(this) : DialogRunner::mainWindow();
    QMessageBox box(over);
    box.setObjectName(QStringLiteral("cameraMessageBox"));
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* close = box.addButton(L(QStringLiteral("Button Close")), QMessageBox::AcceptRole);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAccessibleName(close->text());
    box.setDefaultButton(close);
    DialogRunner::runModal(&box, over);
}

void CameraPasswordDialog::sendLogin()
{
    // The first request makes this 1. With a limit of 3, refusals at 1 and 2 send the login again
    // and the one at 3 gives up.
    ++m_loginAttempts;
    expectReply();
    clients().performStartLogin(this)->then(this, &CameraPasswordDialog::onStartLogin, &CameraPasswordDialog::onHttpDidError);
}

void CameraPasswordDialog::onStartLogin(const TLoginInfo& info)
{
    // Taken off the count first: a repeated sendLogin() adds its own reply, and releaseIfDone()
    // below then keeps a closed dialog alive for it.
    replyArrived();
    if (info.loginFlag()) {
        loggedIn(info);
    } else if (m_loginAttempts < kMaxLoginAttempts) {
        // A login that does not hold is sent again, up to the last attempt.
        sendLogin();
    } else {
        report(CameraLoginResult::Outcome::Unreachable);
        showMessageBox(L(QStringLiteral("Check network Failed")));
        closePanel();
    }
    releaseIfDone();
}

void CameraPasswordDialog::onHttpDidError(const HttpError& error)
{
    // The recorder could not be reached: say so and close, instead of leaving a disabled window.
    replyArrived();
    report(CameraLoginResult::Outcome::Unreachable);
    showMessageBox(L(error.messageKey()));
    closePanel();
    releaseIfDone();
}

void CameraPasswordDialog::replyArrived()
{
    // Never below zero, because releaseIfDone() waits for exactly 0.
    if (m_outstanding > 0)
        --m_outstanding;
}

void CameraPasswordDialog::releaseIfDone()
{
    // Deferred, since the callers are still running member functions of this object.
    if (m_releaseWhenDone && m_windowClosed && m_outstanding == 0)
        deleteLater();
}

void CameraPasswordDialog::setControlsEnabled(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* w : controls)
        if (w)
            w->setEnabled(enabled);
}

void CameraPasswordDialog::setTitleAndButtons(QLabel* title, const QString& titleKey, QPushButton* save, QPushButton* cancel)
{
    const QString model = camera().modelName.value_or(QString());
    const QString text = formatString(QStringLiteral("%@ %@:"), L(titleKey), model);
    // The model name never breaks at its hyphens, and stays on one line when it fits one.
    QString shownModel = model;
    shownModel.replace(u'-', QChar(0x2011));
    // Measured with the colon that follows the name. Only a name that fits gets unbreakable spaces
    // (U+00A0); a longer one can still wrap at them.
    if (title->fontMetrics().horizontalAdvance(shownModel + u':') <= title->width())
        shownModel.replace(u' ', QChar(0x00A0));
    title->setText(formatString(QStringLiteral("%@ %@:"), L(titleKey), shownModel));
    fitDialogTitle(title, title->width(), roomBelowTitle(title));
    setWindowTitle(text);
    save->setText(L(QStringLiteral("Button Ok")));
    cancel->setText(L(QStringLiteral("APP_Cancel")));
    save->setAccessibleName(save->text());
    cancel->setAccessibleName(cancel->text());
}
