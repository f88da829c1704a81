#include "dialogs/installCamera.h"

#include "ui_installCamera.h"

#include "controls/Fonts.h"
#include "controls/Localized.h"
#include "dialogs/DialogLook.h"

installCamera::installCamera(QWidget* parent)
    : DiagWindowController(parent)
    , ui(std::make_unique<Ui::installCamera>())
{
    ui->setupUi(this);
    styleDialogTitle(ui->lbTitle);
    ui->lbText1->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(ui->btClose, &QPushButton::clicked, this, &installCamera::onCloseClicked);
    // The .ui is set up: from here the constructor gives the dialog its starting texts, looks and state.
    setLanguageText();
}

installCamera::~installCamera() = default;

void installCamera::windowDidLoad()
{
    postGreyViewCovered(QStringLiteral("YES"));
    setWindowBackground(Qt::white);
}

void installCamera::setLanguageText()
{
    const QString title = L(QStringLiteral("SetupCam_Diag_InstallCam"));
    ui->lbTitle->setText(title);
    setWindowTitle(title);
    ui->lbText1->setText(L(QStringLiteral("SetupCam_Diag_InstallCam_Text")));
    ui->btClose->setText(L(QStringLiteral("Button Close")));
    ui->btClose->setAccessibleName(ui->btClose->text());
}

void installCamera::onCloseClicked()
{
    postGreyViewCovered(QStringLiteral("NO"));
    stopModal();
}
