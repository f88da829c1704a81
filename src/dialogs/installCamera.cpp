/*
 * Shows a fixed localized notice with a single Close button, using the base class's ordinary
 * opening and closing. The texts are set in the constructor, so nothing is left to do when the
 * window loads.
 */
#include "dialogs/installCamera.h"

#include "ui_installCamera.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "dialogs/DialogLook.h"

installCamera::installCamera(QWidget* parent)
    : DiagWindowController(parent)
    , m_ui(std::make_unique<Ui::installCamera>())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    m_ui->lbText1->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(m_ui->btClose, &QPushButton::clicked, this, &installCamera::onCloseClicked);
    setLanguageText();
}

installCamera::~installCamera() = default;

void installCamera::setLanguageText()
{
    const QString title = L(QStringLiteral("SetupCam_Diag_InstallCam"));
    m_ui->lbTitle->setText(title);
    // The heading inside the dialog is a label, so the window needs the same text set separately.
    setWindowTitle(title);
    m_ui->lbText1->setText(L(QStringLiteral("SetupCam_Diag_InstallCam_Text")));
    m_ui->btClose->setText(L(QStringLiteral("Button Close")));
    m_ui->btClose->setAccessibleName(m_ui->btClose->text());
}

void installCamera::onCloseClicked()
{
    undimAndStop();
}
