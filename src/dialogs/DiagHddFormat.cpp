/*
 * Asks for consent before disks are formatted and emits the answer as toFormat or notToFormat. The
 * button handlers share one order, undim, emit, stop, and windowWillClose() supplies the refusal
 * when no button was used.
 */
#include "dialogs/DiagHddFormat.h"

#include "ui_DiagHddFormat.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "dialogs/DialogLook.h"
#include "dialogs/HighlightedWords.h"
#include "controls/base/StyledText.h"

DiagHddFormat::DiagHddFormat(QWidget* parent)
    : DiagWindowController(parent)
    , m_ui(std::make_unique<Ui::DiagHddFormat>())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    m_ui->lbText->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(m_ui->btOK, &QPushButton::clicked, this, &DiagHddFormat::onOKClicked);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &DiagHddFormat::onCancelClicked);
    setLanguageText();
}

DiagHddFormat::~DiagHddFormat() = default;

void DiagHddFormat::setLanguageText()
{
    const QString title = L(QStringLiteral("SetupHdd_Diag_Text1"));
    m_ui->lbTitle->setText(title);
    setWindowTitle(title);
    // Only the OK word is picked out here, the one that starts the formatting.
    const HighlightedText message =
        highlightFirstOccurrences(L(QStringLiteral("SetupHdd_Diag_Text2")), {L(QStringLiteral("APP_Ok"))}, kDialogButtonWord);
    m_ui->lbText->setTextFormat(message.rich ? Qt::RichText : Qt::PlainText);
    m_ui->lbText->setText(message.text);
}

void DiagHddFormat::onOKClicked()
{
    // The run is still on while the slots of toFormat work; it is stopped after they return.
    undim();
    emit toFormat();
    stopModal();
}

void DiagHddFormat::onCancelClicked()
{
    undim();
    emit notToFormat();
    stopModal();
}

void DiagHddFormat::windowWillClose()
{
    // Keeps the answer single: a close that follows OK must not send notToFormat after toFormat.
    if (!modalStopped())
        onCancelClicked();
}
