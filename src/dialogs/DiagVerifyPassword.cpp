/*
 * Carries a typed password through two requests: Save starts the login, loggedIn() then asks for
 * the check on the camera, and onStartVerifyCamPassword() reports the outcome. m_password holds
 * the text between these steps, so they do not depend on the field. The controls are disabled from
 * an accepted Save onwards, which keeps a second attempt or a Cancel from cutting in.
 */
#include "dialogs/DiagVerifyPassword.h"

#include "ui_DiagVerifyPassword.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "device/CameraSettings.h"
#include "dialogs/DialogLook.h"
#include "platform/Formatter.h"

DiagVerifyPassword::DiagVerifyPassword(QWidget* parent)
    : CameraPasswordDialog(parent)
    , m_ui(std::make_unique<Ui::DiagVerifyPassword>())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    const QFont font = pixelFont(QStringLiteral("Verdana"), 13);
    m_ui->lbPwd->setFont(font);
    m_ui->edPwd->setFont(font);
    m_ui->edPwd->setEchoMode(QLineEdit::Password);
    m_ui->edPwd->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // Return in the field presses Save, the default button.
    m_ui->btSave->setDefault(true);
    // An auto-default button becomes the default while it has the focus; switching this off leaves
    // that role to Save.
    m_ui->btCancel->setAutoDefault(false);
    connect(m_ui->btSave, &QPushButton::clicked, this, &DiagVerifyPassword::onSaveClicked);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &DiagVerifyPassword::onCancelClicked);
    setLanguageText();
}

DiagVerifyPassword::~DiagVerifyPassword() = default;

void DiagVerifyPassword::setLanguageText()
{
    m_ui->lbPwd->setText(L(QStringLiteral("APP_Password")));
    m_ui->edPwd->setAccessibleName(m_ui->lbPwd->text());
    setTitleAndButtons(m_ui->lbTitle, QStringLiteral("SetupCam_Diag_ConfirmPassword"), m_ui->btSave, m_ui->btCancel);
}

void DiagVerifyPassword::onSaveClicked()
{
    // The slot is public and can be called without a click, so it tests the button itself; a
    // disabled Save means a check has already been started.
    if (!m_ui->btSave->isEnabled())
        return;
    // Only an empty field is stopped here, with the window left open for another try. Blanks are
    // not trimmed and count as part of the password.
    if (m_ui->edPwd->text().isEmpty()) {
        showMessageBox(L(QStringLiteral("SetupCam NoVerifyPwd")));
        return;
    }
    m_password = m_ui->edPwd->text();
    setControlsEnabled({m_ui->edPwd, m_ui->btSave, m_ui->btCancel}, false);
    sendLogin();
    if (!camera().answersLandap()) {
        // The check goes on without the window; the table is free again at once.
        closeWindow();
        undim();
        emit needReloadTableView();
    }
}

void DiagVerifyPassword::onCancelClicked()
{
    if (!m_ui->btCancel->isEnabled())
        return;
    undim();
    closeWindow();
}

void DiagVerifyPassword::loggedIn(const TLoginInfo&)
{
    const TCameraInfo& cam = camera();
    // Paired with replyArrived() in the answer handler, and called before the request goes out.
    expectReply();
    // The check uses the stored administrator name with the typed password. Camera details that
    // are not set go out as empty strings.
    clients()
        .performStartVerifyCamPassword(this, cam.ip.value_or(QString()), Settings::string(kCameraAdminUser), m_password,
                                       cam.brandName.value_or(QString()), cam.protocol.value_or(QString()),
                                       cam.modelName.value_or(QString()))
        ->then(this, &DiagVerifyPassword::onStartVerifyCamPassword, &DiagVerifyPassword::onHttpDidError);
}

void DiagVerifyPassword::onStartVerifyCamPassword(const TVerifyPassInfo& info)
{
    replyArrived();
    // Only the exact text "1" counts as success; an empty or different value is reported as a
    // refusal.
    if (info.selfDefined_success == QStringLiteral("1")) {
        report(CameraLoginResult::Outcome::Worked, CameraLogin{Settings::string(kCameraAdminUser), m_password});
    } else {
        // The recorder asked the camera, and the camera turned the password down.
        report(CameraLoginResult::Outcome::Refused);
        showMessageBox(L(QStringLiteral("SetupCam Pwd Refused")));
    }
    closePanel();
    releaseIfDone();
}
