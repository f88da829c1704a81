/*
 * Fills the About box with the localized texts, the model name and the version, and ends its modal
 * run on Close. The constructor sets fonts and the click connection, while the texts wait for
 * windowDidLoad().
 */
#include "dialogs/DiagAbout.h"

#include "ui_DiagAbout.h"

#include "controls/base/Fonts.h"
#include "dialogs/DialogLook.h"
#include "platform/Product.h"
#include "controls/base/Localized.h"
#include "platform/Formatter.h"

namespace {
const char* const kVersion = "V 2.04.02";
}

DiagAbout::DiagAbout(QWidget* parent)
    : DiagWindowController(parent)
    , m_ui(std::make_unique<Ui::DiagAbout>())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    m_ui->lbVersion->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    m_ui->lbWarning->setFont(pixelFont(QStringLiteral("Verdana"), 12));
    connect(m_ui->btClose, &QPushButton::clicked, this, &DiagAbout::onCloseClicked);
}

DiagAbout::~DiagAbout() = default;

void DiagAbout::windowDidLoad()
{
    setLanguageText();
}

void DiagAbout::setLanguageText()
{
    const QString title = formatString(L(QStringLiteral("About Title")), kModelName);
    m_ui->lbTitle->setText(title);
    // Fitting comes after setText() because it works on the text the label holds. The title may
    // take the dialog's width less 16 pixels, so a 400-pixel dialog would give it 384.
    fitDialogTitle(m_ui->lbTitle, width() - 16, roomBelowTitle(m_ui->lbTitle));
    setWindowTitle(title);
    m_ui->lbVersion->setText(QString::fromLatin1(kVersion));
    m_ui->lbWarning->setText(L(QStringLiteral("About Text")));
    m_ui->btClose->setText(L(QStringLiteral("Button Close")));
}

void DiagAbout::onCloseClicked()
{
    undimAndStop();
}
