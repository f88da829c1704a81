#include "dialogs/DiagCheckInternet.h"

#include "ui_DiagCheckInternet.h"

#include "controls/Fonts.h"
#include "controls/Localized.h"
#include "dialogs/DialogCallbacks.h"
#include "dialogs/DialogLook.h"
#include "platform/SendIfAnswers.h"

DiagCheckInternet::DiagCheckInternet(QWidget* parent)
    : DiagWindowController(parent)
    , ui(std::make_unique<Ui::DiagCheckInternet>())
{
    ui->setupUi(this);
    styleDialogTitle(ui->lbTitle);
    ui->lbText->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(ui->btOK, &QPushButton::clicked, this, &DiagCheckInternet::btOK);
    connect(ui->btCancel, &QPushButton::clicked, this, &DiagCheckInternet::btCancel);
    // The .ui is set up: from here the constructor gives the dialog its starting texts, looks and state.
    setLanguageText();
}

DiagCheckInternet::~DiagCheckInternet() = default;

void DiagCheckInternet::windowDidLoad()
{
    postGreyViewCovered(QStringLiteral("YES"));
    setWindowBackground(Qt::white);
}

void DiagCheckInternet::setLanguageText()
{
    const QString title = L(QStringLiteral("Install_Diag_Text11"));
    ui->lbTitle->setText(title);
    setWindowTitle(title);
    ui->lbText->setText(L(QStringLiteral("Install_Diag_Text10")));
    ui->btOK->setText(L(QStringLiteral("Button Ok")));
    ui->btCancel->setText(L(QStringLiteral("APP_Cancel")));
    ui->btOK->setAccessibleName(ui->btOK->text());
    ui->btCancel->setAccessibleName(ui->btCancel->text());
}

void DiagCheckInternet::btOK()
{
    stopModal();
    sendIfAnswers(m_theDelegate, &ToRetryReceiver::toRetry);
    postGreyViewCovered(QStringLiteral("NO"));
}

void DiagCheckInternet::btCancel()
{
    stopModal();
    sendIfAnswers(m_theDelegate, &ToSkipReceiver::toSkip);
    postGreyViewCovered(QStringLiteral("NO"));
}
