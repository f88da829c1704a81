/*
 * Checks two password entries, changes the camera's password over one of three roads and reports
 * the outcome. Save validates, picks the road and locks the controls; the recorder road goes on in
 * loggedIn and onStartRevisingPassword, LANDAP in onLandapConfigEnd, while the web page gives its
 * result at once. The two asynchronous roads bracket their wait with expectReply and replyArrived
 * and call releaseIfDone last. The new password is kept in m_newPassword, where the later steps
 * read it.
 */
#include "dialogs/DiagNewPassword.h"

#include "ui_DiagNewPassword.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "device/CameraSettings.h"
#include "device/LandapLimits.h"
#include "dialogs/DialogLook.h"
#include "platform/Formatter.h"

namespace {
// The entry rule: 6 to 30 characters, none of "/", ":", "&" and blank. Its message states both
// lengths through placeholders, so the text always matches the rule.
constexpr int kMinLength = 6;
constexpr int kMaxLength = 30;
const QString kEntryRule = QStringLiteral("SetupCam NewPwd Rule");
}

DiagNewPassword::DiagNewPassword(QWidget* parent)
    : CameraPasswordDialog(parent)
    , m_ui(std::make_unique<Ui::DiagNewPassword>())
    , m_onCamera(clients())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    const QFont font = pixelFont(QStringLiteral("Verdana"), 13);
    for (QWidget* w : {static_cast<QWidget*>(m_ui->lbNewPwd), static_cast<QWidget*>(m_ui->lbRePwd),
                       static_cast<QWidget*>(m_ui->edNewPwd), static_cast<QWidget*>(m_ui->edRePwd)})
        w->setFont(font);
    for (QLineEdit* field : {m_ui->edNewPwd, m_ui->edRePwd}) {
        field->setEchoMode(QLineEdit::Password);
        field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    }
    // Return in either field presses Save, the default button.
    m_ui->btSave->setDefault(true);
    // An auto-default button takes over the default role while it has the focus, so Return on a
    // focused Cancel would no longer press Save.
    m_ui->btCancel->setAutoDefault(false);
    connect(m_ui->btSave, &QPushButton::clicked, this, &DiagNewPassword::onSaveClicked);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &DiagNewPassword::onCaneclClicked);
    setLanguageText();
}

DiagNewPassword::~DiagNewPassword() = default;

void DiagNewPassword::setLanguageText()
{
    m_ui->lbNewPwd->setText(L(QStringLiteral("APP_NewPwd")));
    m_ui->lbRePwd->setText(L(QStringLiteral("APP_ConfPwd")));
    m_ui->edNewPwd->setAccessibleName(m_ui->lbNewPwd->text());
    m_ui->edRePwd->setAccessibleName(m_ui->lbRePwd->text());
    setTitleAndButtons(m_ui->lbTitle, QStringLiteral("SetupCam_Diag_NewPassword"), m_ui->btSave, m_ui->btCancel);
}

// The first failed check decides the message: an empty field, then the entry rule, then the
// comparison. The rule is tested on the first entry alone, since the confirmation must equal it
// anyway. "abc/12" has an allowed length of 6 but fails on the slash; "abcdef" with "abcdeF"
// passes the rule and fails the comparison, which is case-sensitive.
QString DiagNewPassword::newPasswordProblem(const QString& newPassword, const QString& confirmation)
{
    if (newPassword.isEmpty() || confirmation.isEmpty())
        return QStringLiteral("SetupCam NoCreatePwd");
    if (newPassword.size() < kMinLength || newPassword.size() > kMaxLength)
        return kEntryRule;
    for (QChar c : {QChar(u'/'), QChar(u':'), QChar(u'&'), QChar(u' ')})
        if (newPassword.contains(c))
            return kEntryRule;
    if (confirmation != newPassword)
        return QStringLiteral("SetupSetPwd Msg2");
    return {};
}

void DiagNewPassword::onSaveClicked()
{
    // The slot can also be called without a click. A disabled Save means that a change is already
    // under way, and a second one must not start over it.
    if (!m_ui->btSave->isEnabled())
        return;
    const QString newPassword = m_ui->edNewPwd->text();
    const QString problem = newPasswordProblem(newPassword, m_ui->edRePwd->text());
    if (!problem.isEmpty()) {
        // The rule's message is the one with placeholders, so it alone is formatted with the two
        // lengths.
        showMessageBox(problem == kEntryRule ? formatString(L(kEntryRule), kMinLength, kMaxLength) : L(problem));
        return;
    }
    using Road = CameraPasswordChange::Road;
    // The recorder is optional here; chooseRoad gets a null pointer when there is none.
    const Road road = CameraPasswordChange::chooseRoad(m_nvr ? &*m_nvr : nullptr, camera());
    if (road == Road::Landap) {
        // The fit is checked before the controls are locked and before anything is sent, so after
        // either message the user can correct the entry or cancel.
        switch (CameraPasswordChange::landapFit(camera(), newPassword)) {
        case CameraPasswordChange::LandapFit::Fits:
            break;
        case CameraPasswordChange::LandapFit::NewPasswordTooLong:
            // A text that does not fit a LANDAP slot could not be sent.
            showMessageBox(formatString(L(QStringLiteral("SetupSetPwd Msg5")), LandapLimits::kGeneration1SlotBytes));
            return;
        case CameraPasswordChange::LandapFit::StoredLoginTooLong:
            // The camera's stored login itself cannot be sent: no rule of the entries was broken.
            showMessageBox(L(QStringLiteral("SetupCam Login Too Long")));
            return;
        }
    }
    // Kept in a member because the recorder and LANDAP roads need it after this method has
    // returned.
    m_newPassword = newPassword;
    setControlsEnabled({m_ui->edNewPwd, m_ui->edRePwd, m_ui->btSave, m_ui->btCancel}, false);

    switch (road) {
    // The change itself is sent from loggedIn, which needs the key of this login.
    case Road::Recorder:
        sendLogin();
        break;
    case Road::Landap:
        // One expected reply stands for the whole LANDAP exchange, however many steps it reports;
        // onLandapConfigEnd settles it at the final one.
        expectReply();
        m_onCamera.startLandap(camera(), m_newPassword);
        break;
    case Road::CameraWeb:
        // The result is returned directly, so no reply is announced. True makes the reported login
        // carry the administrator's user name as well.
        finishOnCamera(m_onCamera.changeOnWebPage(camera(), m_newPassword), true);
        break;
    }
}

void DiagNewPassword::onCaneclClicked()
{
    // Cancel is locked together with Save, so the dialog is not cancelled while a change is
    // running.
    if (!m_ui->btCancel->isEnabled())
        return;
    undim();
    closeWindow();
}

void DiagNewPassword::loggedIn(const TLoginInfo& login)
{
    const TCameraInfo& cam = camera();
    // "-1" is the initial value of m_avdevid and means no channel; the request then gets an empty
    // optional and not the text "-1".
    std::optional<QString> channel;
    if (m_avdevid != QStringLiteral("-1"))
        channel = m_avdevid;
    expectReply();
    clients()
        .performStartRevisingPassword(this, login.key.value_or(QString()), channel, cam.ip.value_or(QString()),
                                      cam.protocol.value_or(QString()), cam.protocolType.value_or(QString()),
                                      cam.userName.value_or(QString()), QString(), m_newPassword)
        ->then(this, &DiagNewPassword::onStartRevisingPassword, &DiagNewPassword::onHttpDidError);
}

void DiagNewPassword::onStartRevisingPassword(const TRevisePassInfo& info)
{
    // Settles the expectReply made in loggedIn, before the answer is judged.
    replyArrived();
    const std::optional<QString>& answer = info.avdevchangepass;
    // Old firmware and a refusal come back as texts in a normal answer, not as HTTP errors, so
    // they are told apart here.
    if (answer == QStringLiteral("firmware does not support")) {
        report(CameraLoginResult::Outcome::FirmwareTooOld);
        showMessageBox(L(QStringLiteral("Upgrade your firmware.")));
    } else if (answer == QStringLiteral("-1")) {
        report(CameraLoginResult::Outcome::Refused);
        showMessageBox(L(QStringLiteral("SetupCam NewPwd Refused")));
    } else {
        succeeded(true);
    }
    closePanel();
    releaseIfDone();
}

void DiagNewPassword::onLandapConfigEnd(LandapConfig*, int opCode, LandapResult retCode, const SocketError& error)
{
    // No value means that the exchange has not finished yet. Returning before replyArrived keeps
    // the reply outstanding until a later call brings the result.
    const std::optional<CameraPasswordChange::Result> result = m_onCamera.landapEnded(opCode, retCode, error);
    if (!result)
        return;
    replyArrived();
    // The user name is left out of the reported login on this road; only the password is passed
    // on.
    finishOnCamera(*result, false);
    releaseIfDone();
}

// Shared ending of the LANDAP and web page roads. The outcome is reported before a message is
// shown, and the panel is closed after either.
void DiagNewPassword::finishOnCamera(CameraPasswordChange::Result result, bool setAdminUser)
{
    switch (result) {
    case CameraPasswordChange::Result::Changed:
        succeeded(setAdminUser);
        break;
    case CameraPasswordChange::Result::Refused:
        report(CameraLoginResult::Outcome::Refused);
        showMessageBox(L(QStringLiteral("SetupCam NewPwd Refused")));
        break;
    case CameraPasswordChange::Result::Unreachable:
        // The camera, not the recorder, did not answer.
        report(CameraLoginResult::Outcome::Unreachable);
        showMessageBox(L(QStringLiteral("SetupCam No Answer")));
        break;
    }
    closePanel();
}

void DiagNewPassword::succeeded(bool setAdminUser)
{
    // A user that is not filled in here stays as CameraLogin initialises it, so the receiver can
    // tell a changed password from a changed user and password.
    CameraLogin login;
    if (setAdminUser)
        login.user = Settings::string(kCameraAdminUser);
    login.password = m_newPassword;
    report(CameraLoginResult::Outcome::Worked, login);
}
