#include "dialogs/DiagNewPassword.h"

#include "ui_DiagNewPassword.h"

#include "controls/Fonts.h"
#include "controls/Localized.h"
#include "device/CameraSettings.h"
#include "device/UtilMethod.h"
#include "device/verifyIPCamPassword.h"
#include "dialogs/DialogLook.h"
#include "platform/Formatter.h"

#include <QStringDecoder>
#include <QUrl>

namespace {
// A LANDAP credential slot holds 64 Base64 characters, that is 48 bytes of text.
constexpr int kLandapTextBytes = 48;
// The entry rule: 6 to 30 characters, none of "/", ":", "&" and blank. Its message states both
// lengths through placeholders, so the text always matches the rule.
constexpr int kMinLength = 6;
constexpr int kMaxLength = 30;
const QString kEntryRule = QStringLiteral("SetupCam NewPwd Rule");
constexpr int kMaxEchoBytes = 500;
}

DiagNewPassword::DiagNewPassword(QWidget* parent)
    : CameraPasswordDialog(parent)
    , m_ui(std::make_unique<Ui::DiagNewPassword>())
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
    m_ui->btCancel->setAutoDefault(false);
    connect(m_ui->btSave, &QPushButton::clicked, this, &DiagNewPassword::onSaveClicked);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &DiagNewPassword::onCaneclClicked);
    // The .ui is set up: from here the constructor gives the dialog its starting texts, looks and state.
    setLanguageText();
    setWindowBackground(Qt::white);
}

DiagNewPassword::~DiagNewPassword()
{
    if (m_landapTarget)
        clients().landapClose();
}

void DiagNewPassword::setLanguageText()
{
    m_ui->lbNewPwd->setText(L(QStringLiteral("APP_NewPwd")));
    m_ui->lbRePwd->setText(L(QStringLiteral("APP_ConfPwd")));
    m_ui->edNewPwd->setAccessibleName(m_ui->lbNewPwd->text());
    m_ui->edRePwd->setAccessibleName(m_ui->lbRePwd->text());
    setTitleAndButtons(m_ui->lbTitle, QStringLiteral("SetupCam_Diag_NewPassword"), m_ui->btSave, m_ui->btCancel);
}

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

DiagNewPassword::Road DiagNewPassword::chooseRoad(const TZarvoReply* nvr, const TCameraInfo& camera)
{
    if (nvr && nvr->bytes[0x12] == 3)
        return Road::Recorder;
    if (camera.protocolType == QStringLiteral("0"))
        return Road::Landap;
    return Road::CameraWeb;
}

QByteArray DiagNewPassword::systemCgiTarget(const QString& adminUser, const QString& newPassword)
{
    return QByteArray("/system.cgi?AdminID=") + QUrl::toPercentEncoding(adminUser)
        + QByteArray("&AdminPassword=") + QUrl::toPercentEncoding(newPassword) + QByteArray("&ConfigReboot=No");
}

bool DiagNewPassword::echoConfirms(const QByteArray& body, const QString& newPassword)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body.left(kMaxEchoBytes));
    if (decoder.hasError())
        return false;
    return text.contains(QStringLiteral("AdminPassword=") + newPassword);
}

void DiagNewPassword::onSaveClicked()
{
    if (!m_ui->btSave->isEnabled())
        return;
    const QString newPassword = m_ui->edNewPwd->text();
    const QString problem = newPasswordProblem(newPassword, m_ui->edRePwd->text());
    if (!problem.isEmpty()) {
        showMessageBox(problem == kEntryRule ? formatString(L(kEntryRule), kMinLength, kMaxLength) : L(problem));
        return;
    }
    const Road road = chooseRoad(m_nvr ? &*m_nvr : nullptr, camera());
    if (road == Road::Landap) {
        // Texts that do not fit a LANDAP slot could not be sent.
        const QString user = camera().userName.value_or(QString());
        const QString old = camera().passWord.value_or(QString());
        if (newPassword.toUtf8().size() > kLandapTextBytes) {
            showMessageBox(formatString(L(QStringLiteral("SetupSetPwd Msg5")), kLandapTextBytes));
            return;
        }
        // The camera's stored login itself cannot be sent: no rule of the entries was broken.
        if (user.toUtf8().size() > kLandapTextBytes || old.toUtf8().size() > kLandapTextBytes) {
            showMessageBox(L(QStringLiteral("SetupSetPwd Msg2")));
            return;
        }
    }
    m_newPassword = newPassword;
    setControlsEnabled({m_ui->edNewPwd, m_ui->edRePwd, m_ui->btSave, m_ui->btCancel}, false);

    switch (road) {
    case Road::Recorder:
        sendLogin();
        break;
    case Road::Landap: {
        m_landapTarget = std::make_unique<TZarvoReply>();
        UtilMethod::StringToIp(camera().ip.value_or(QString()), m_landapTarget->devIp());
        UtilMethod::StringToMac(camera().mac.value_or(QString()), m_landapTarget->devMac());
        clients().landapOpen(m_landapTarget.get());
        expectReply();
        const QString user = camera().userName.value_or(QString());
        clients().landapChangeUser(user, camera().passWord.value_or(QString()), user, m_newPassword);
        break;
    }
    case Road::CameraWeb:
        runCameraWebRoad();
        break;
    }
}

void DiagNewPassword::onCaneclClicked()
{
    if (!m_ui->btCancel->isEnabled())
        return;
    postGreyViewCovered(QStringLiteral("NO"));
    closeWindow();
}

void DiagNewPassword::sendChange()
{
    const TCameraInfo& cam = camera();
    std::optional<QString> channel;
    if (m_avdevid != QStringLiteral("-1"))
        channel = m_avdevid;
    expectReply();
    clients().performStartRevisingPassword(m_nvr ? &*m_nvr : nullptr, m_nvrUser, m_nvrPassword,
                                           clients().getLoginInfoList().key.value_or(QString()), channel,
                                           cam.ip.value_or(QString()), cam.protocol.value_or(QString()),
                                           cam.protocolType.value_or(QString()), cam.userName.value_or(QString()),
                                           QString(), m_newPassword);
}

void DiagNewPassword::onHttpConfigDidFinish(HttpConfig*, int cmd)
{
    replyArrived();
    if (cmd == HttpCmdLogin) {
        if (loginHolds())
            sendChange();
    } else if (cmd == HttpCmdRevisePassword) {
        const std::optional<QString> answer = clients().getRevisingPasswordInfoList().avdevchangepass;
        if (answer == QStringLiteral("firmware does not support"))
            showMessageBox(L(QStringLiteral("Upgrade your firmware.")));
        else if (answer == QStringLiteral("-1"))
            showMessageBox(L(QStringLiteral("SetupSetPwd Msg2")));
        else
            succeeded(true);
        closePanel();
    }
    releaseIfDone();
}

void DiagNewPassword::onLandapConfigEnd(LandapConfig*, int opCode, int retCode, const SocketError& error)
{
    if (!m_landapTarget)
        return;
    clients().landapClose();
    m_landapTarget.reset();
    replyArrived();
    if (error.code != SocketError::kReceiveTimeout)
        showMessageBox(L(QStringLiteral("Check network Failed")));
    else if (opCode != LandapOpChangeUser || retCode != 0)
        showMessageBox(L(QStringLiteral("SetupSetPwd Msg2")));
    else
        succeeded(false);
    closePanel();
    releaseIfDone();
}

void DiagNewPassword::runCameraWebRoad()
{
    const std::optional<QHostAddress> address = verifyIPCamPassword::cameraAddress(camera().ip);
    if (!address) {
        showMessageBox(L(QStringLiteral("Check network Failed")));
        closePanel();
        return;
    }
    BlockingHttpGet::Request request;
    request.host = *address;
    request.port = 80;
    const QString adminUser = Settings::string(kCameraAdminUser);
    request.target = systemCgiTarget(adminUser, m_newPassword);
    request.headers = {{"Authorization",
                        BlockingHttpGet::basicAuthorization(adminUser, Settings::string(kCameraFactoryPassword))}};
    request.timeout = std::chrono::seconds(30);
    const BlockingHttpReply reply = clients().cameraGet(request);
    if (reply.answered() && reply.status == 200) {
        if (echoConfirms(reply.body, m_newPassword))
            succeeded(true);
        else
            showMessageBox(L(QStringLiteral("SetupSetPwd Msg2")));
    } else if (reply.answered()) {
        showMessageBox(L(QStringLiteral("SetupSetPwd Msg2")));
    } else {
        showMessageBox(L(QStringLiteral("Check network Failed")));
    }
    closePanel();
}

void DiagNewPassword::succeeded(bool setAdminUser)
{
    TCameraInfo* cam = liveCamera();
    if (!cam)
        return;
    if (setAdminUser)
        cam->userName = Settings::string(kCameraAdminUser);
    cam->passWord = m_newPassword;
    cam->isAdded = QStringLiteral("1");
}
