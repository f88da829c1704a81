/*
 * Asks whether to retry or skip the Internet check and passes the answer on as a signal. The
 * constructor wires the buttons and sets the texts, so the prompt is complete before it is shown.
 */
#include "dialogs/DiagCheckInternet.h"

#include "ui_DiagCheckInternet.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "dialogs/DialogLook.h"

DiagCheckInternet::DiagCheckInternet(QWidget* parent)
    : DiagWindowController(parent)
    , m_ui(std::make_unique<Ui::DiagCheckInternet>())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    m_ui->lbText->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(m_ui->btOK, &QPushButton::clicked, this, &DiagCheckInternet::btOK);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &DiagCheckInternet::btCancel);
    setLanguageText();
}

DiagCheckInternet::~DiagCheckInternet() = default;

void DiagCheckInternet::setLanguageText()
{
    const QString title = L(QStringLiteral("Install_Diag_Text11"));
    m_ui->lbTitle->setText(title);
    setWindowTitle(title);
    m_ui->lbText->setText(L(QStringLiteral("Install_Diag_Text10")));
    m_ui->btOK->setText(L(QStringLiteral("Button Ok")));
    m_ui->btCancel->setText(L(QStringLiteral("APP_Cancel")));
    // Copied from the captions, so these two lines must follow the setText() calls.
    m_ui->btOK->setAccessibleName(m_ui->btOK->text());
    m_ui->btCancel->setAccessibleName(m_ui->btCancel->text());
}

void DiagCheckInternet::btOK()
{
    // Directly connected slots run inside the emit, so the main window is undimmed only once the
    // opener has dealt with the retry.
    stopModal();
    emit toRetry();
    undim();
}

void DiagCheckInternet::btCancel()
{
    stopModal();
    emit toSkip();
    undim();
}
