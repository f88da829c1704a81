#include "dialogs/DiagResetNVR.h"

#include "ui_DiagResetNVR.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "controls/base/Palette.h"

#include <QScreen>

DiagResetNVR::DiagResetNVR(QWidget* parent)
    : DiagWindowController(parent, Opening{std::nullopt})
    , m_ui(std::make_unique<Ui::DiagResetNVR>())
{
    m_ui->setupUi(this);
    const QFont font = pixelFont(QStringLiteral("Verdana"), 13);
    for (QWidget* w : {static_cast<QWidget*>(m_ui->lbAccount), static_cast<QWidget*>(m_ui->lbPassword),
                       static_cast<QWidget*>(m_ui->edAccount), static_cast<QWidget*>(m_ui->edPassword)})
        w->setFont(font);
    m_ui->lbWarning->setFont(pixelFont(QStringLiteral("Verdana"), 12));
    QPalette warning = m_ui->lbWarning->palette();
    warning.setColor(QPalette::WindowText, Palette::standardRed());
    m_ui->lbWarning->setPalette(warning);
    m_ui->edPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    connect(m_ui->lbSave, &QPushButton::clicked, this, &DiagResetNVR::btSvae);
    connect(m_ui->lbCancel, &QPushButton::clicked, this, &DiagResetNVR::btCancel);
    setLanguageText();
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
    m_ui->lbAccount->setText(L(QStringLiteral("SetupSetPwd_Admin")));
    m_ui->lbPassword->setText(L(QStringLiteral("SetupSetPwd_Pwd")));
    m_ui->edAccount->setAccessibleName(m_ui->lbAccount->text());
    m_ui->edPassword->setAccessibleName(m_ui->lbPassword->text());
    m_ui->lbSave->setText(L(QStringLiteral("Button Ok")));
    m_ui->lbCancel->setText(L(QStringLiteral("APP_Cancel")));
    // The recorder refused the account or password; the dialog itself checks no rule.
    m_ui->lbWarning->setText(m_correctPassword ? QString() : L(QStringLiteral("SetupPwd Msg")));
}

void DiagResetNVR::btSvae()
{
    emit performResetReadyToCheckUser(m_ui->edAccount->text(), m_ui->edPassword->text());
    stopModal();
}

void DiagResetNVR::btCancel()
{
    emit cancelResetNVR();
    stopModal();
}

void DiagResetNVR::windowWillClose()
{
    // No dimming to undo; closing the prompt is cancelling it.
    btCancel();
}
