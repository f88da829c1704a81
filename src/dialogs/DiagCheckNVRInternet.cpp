/*
 * Tells the user what to check when the recorder was not found, and turns the two buttons into
 * toRetry and toSkip. All texts are set at construction; setLanguageText() can be called again to
 * replace them.
 */
#include "dialogs/DiagCheckNVRInternet.h"

#include "ui_DiagCheckNVRInternet.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "dialogs/DialogLook.h"
#include "platform/Product.h"
#include "platform/Formatter.h"

DiagCheckNVRInternet::DiagCheckNVRInternet(QWidget* parent)
    : DiagWindowController(parent)
    , m_ui(std::make_unique<Ui::DiagCheckNVRInternet>())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    m_ui->lbText->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(m_ui->btOK, &QPushButton::clicked, this, &DiagCheckNVRInternet::btOK);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &DiagCheckNVRInternet::btCancel);
    setLanguageText();
}

DiagCheckNVRInternet::~DiagCheckNVRInternet() = default;

void DiagCheckNVRInternet::setLanguageText()
{
    const QString title = L(QStringLiteral("SetupSearch_Diag_Title"));
    m_ui->lbTitle->setText(title);
    setWindowTitle(title);
    // The translated text is a format that takes the model name, so each translation decides where
    // the name stands.
    m_ui->lbText->setText(formatString(L(QStringLiteral("Install_Diag_Text12")), kModelName));
    m_ui->btOK->setText(L(QStringLiteral("Button Ok")));
    m_ui->btCancel->setText(L(QStringLiteral("APP_Cancel")));
}

void DiagCheckNVRInternet::btOK()
{
    stopModal();
    emit toRetry();
    undim();
}

void DiagCheckNVRInternet::btCancel()
{
    // Same order as in btOK(): directly connected slots of toSkip have returned by the time
    // undim() is called.
    stopModal();
    emit toSkip();
    undim();
}
