#include "dialogs/DiagAbout.h"

#include "ui_DiagAbout.h"

#include "controls/Fonts.h"
#include "dialogs/DialogLook.h"
#include "controls/Localized.h"
#include "platform/Formatter.h"

namespace {
const char* const kModel = "HVQ-540L";
const char* const kVersion = "V 2.04.02";
}

DiagAbout::DiagAbout(QWidget* parent)
    : DiagWindowController(parent)
    , ui(std::make_unique<Ui::DiagAbout>())
{
    ui->setupUi(this);
    styleDialogTitle(ui->lbTitle);
    ui->lbVersion->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    ui->lbWarning->setFont(pixelFont(QStringLiteral("Verdana"), 12));
    connect(ui->btClose, &QPushButton::clicked, this, &DiagAbout::onCloseClicked);
}

DiagAbout::~DiagAbout() = default;

void DiagAbout::windowDidLoad()
{
    setLanguageText();
    setWindowBackground(Qt::white);
    postGreyViewCovered(QStringLiteral("YES"));
}

void DiagAbout::setLanguageText()
{
    const QString title = formatString(L(QStringLiteral("About Title")), kModel);
    ui->lbTitle->setText(title);
    setWindowTitle(title);
    ui->lbVersion->setText(QString::fromLatin1(kVersion));
    ui->lbWarning->setText(L(QStringLiteral("About Text")));
    ui->btClose->setText(L(QStringLiteral("Button Close")));
}

void DiagAbout::onCloseClicked()
{
    postGreyViewCovered(QStringLiteral("NO"));
    stopModal();
}
