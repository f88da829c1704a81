/*
 * Reports the missing disk and emits one of two signals for the answer. Each button handler
 * undims, emits and then stops the run; windowWillClose() sends a close without an answer through
 * btCancel().
 */
#include "dialogs/DiagHddConfirm.h"

#include "ui_DiagHddConfirm.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "dialogs/DialogLook.h"
#include "dialogs/HighlightedWords.h"
#include "controls/base/StyledText.h"

DiagHddConfirm::DiagHddConfirm(QWidget* parent)
    : DiagWindowController(parent)
    , m_ui(std::make_unique<Ui::DiagHddConfirm>())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    m_ui->lbText->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(m_ui->btOK, &QPushButton::clicked, this, &DiagHddConfirm::btOK);
    connect(m_ui->btCancel, &QPushButton::clicked, this, &DiagHddConfirm::btCancel);
    setLanguageText();
}

DiagHddConfirm::~DiagHddConfirm() = default;

void DiagHddConfirm::setLanguageText()
{
    const QString title = L(QStringLiteral("SetupHdd_Diag_Text3"));
    m_ui->lbTitle->setText(title);
    setWindowTitle(title);
    // The Cancel word decides whether the message is styled at all.
    const HighlightedText message = highlightFirstOccurrences(
        L(QStringLiteral("SetupHdd_Diag_Text4")), {L(QStringLiteral("APP_Ok")), L(QStringLiteral("APP_Cancel"))},
        kDialogButtonWord);
    // The label's format has to follow the message: markup would show as literal tags in plain
    // text, and a plain message must not be read as markup.
    m_ui->lbText->setTextFormat(message.rich ? Qt::RichText : Qt::PlainText);
    m_ui->lbText->setText(message.text);
}

void DiagHddConfirm::btOK()
{
    undim();
    emit NoteHddInstallClicked();
    stopModal();
}

void DiagHddConfirm::btCancel()
{
    undim();
    emit toRescan();
    stopModal();
}

void DiagHddConfirm::windowWillClose()
{
    // Once a button has stopped the run, the answer is already given; without this test, closing
    // after OK would also emit toRescan.
    if (!modalStopped())
        btCancel();
}
