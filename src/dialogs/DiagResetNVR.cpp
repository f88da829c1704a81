#include "dialogs/DiagResetNVR.h"

#include "ui_DiagResetNVR.h"

#include "controls/Fonts.h"
#include "controls/Localized.h"
#include "controls/Palette.h"
#include "dialogs/DialogCallbacks.h"
#include "platform/SendIfAnswers.h"

#include <QScreen>

DiagResetNVR::DiagResetNVR(QWidget* parent)
    : DiagWindowController(parent)
    , ui(std::make_unique<Ui::DiagResetNVR>())
{
    ui->setupUi(this);
    const QFont font = pixelFont(QStringLiteral("Verdana"), 13);
    for (QWidget* w : {static_cast<QWidget*>(ui->lbAccount), static_cast<QWidget*>(ui->lbPassword),
                       static_cast<QWidget*>(ui->edAccount), static_cast<QWidget*>(ui->edPassword)})
        w->setFont(font);
    ui->lbWarning->setFont(pixelFont(QStringLiteral("Verdana"), 12));
    QPalette warning = ui->lbWarning->palette();
    warning.setColor(QPalette::WindowText, Palette::standardRed());
    ui->lbWarning->setPalette(warning);
    ui->edPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    connect(ui->lbSave, &QPushButton::clicked, this, &DiagResetNVR::btSvae);
    connect(ui->lbCancel, &QPushButton::clicked, this, &DiagResetNVR::btCancel);
    // The .ui is set up: from here the constructor gives the dialog its starting texts, looks and state.
    setLanguageText();
    setWindowBackground(Qt::white);
}

DiagResetNVR::~DiagResetNVR() = default;

QPoint DiagResetNVR::screenCentredOrigin(const QRect& screen, const QSize& window)
{
    const int x = screen.x() + (screen.width() - window.width()) / 2;
    // The free space is split 1 : 2 above and below, as a platform-centred window sits.
    const int y = screen.y() + (screen.height() - window.height()) / 3;
    return QPoint(x, y);
}

void DiagResetNVR::windowDidLoad()
{
    // The warning line depends on correctPassword, which the opener sets after construction.
    setLanguageText();
    centreOnScreen();
}

void DiagResetNVR::centreOnScreen()
{
    if (QScreen* screen = this->screen())
        move(screenCentredOrigin(screen->availableGeometry(), frameGeometry().size()));
}

void DiagResetNVR::showEvent(QShowEvent* event)
{
    DiagWindowController::showEvent(event);
    // The frame is known only once the window is up: centre again with it.
    if (!m_centredWhenShown) {
        m_centredWhenShown = true;
        centreOnScreen();
    }
}

void DiagResetNVR::setLanguageText()
{
    ui->lbAccount->setText(L(QStringLiteral("SetupSetPwd_Admin")));
    ui->lbPassword->setText(L(QStringLiteral("SetupSetPwd_Pwd")));
    ui->edAccount->setAccessibleName(ui->lbAccount->text());
    ui->edPassword->setAccessibleName(ui->lbPassword->text());
    ui->lbSave->setText(L(QStringLiteral("Button Ok")));
    ui->lbCancel->setText(L(QStringLiteral("APP_Cancel")));
    // The recorder refused the account or password; the dialog itself checks no rule.
    ui->lbWarning->setText(m_correctPassword ? QString() : L(QStringLiteral("SetupPwd Msg")));
}

void DiagResetNVR::btSvae()
{
    sendIfAnswers(m_theDelegate, &PerformResetReadyToCheckUserReceiver::performResetReadyToCheckUser,
                  ui->edAccount->text(), ui->edPassword->text());
    stopModal();
}

void DiagResetNVR::btCancel()
{
    sendIfAnswers(m_theDelegate, &CancelResetNVRReceiver::cancelResetNVR);
    stopModal();
}

void DiagResetNVR::windowWillClose()
{
    // No dimming to undo; closing the prompt is cancelling it.
    btCancel();
}
