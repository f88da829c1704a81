#include "dialogs/DiagHddFormat.h"

#include "ui_DiagHddFormat.h"

#include "controls/Fonts.h"
#include "controls/Localized.h"
#include "dialogs/DialogCallbacks.h"
#include "dialogs/DialogLook.h"
#include "dialogs/HighlightedWords.h"
#include "platform/SendIfAnswers.h"
#include "controls/StyledText.h"

namespace {
const TextStyle kButtonWord{QStringLiteral("Verdana"), 12, QColor(0x9A, 0x9A, 0x9A), true, false};
}

DiagHddFormat::DiagHddFormat(QWidget* parent)
    : DiagWindowController(parent)
    , ui(std::make_unique<Ui::DiagHddFormat>())
{
    ui->setupUi(this);
    styleDialogTitle(ui->lbTitle);
    ui->lbText->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(ui->btOK, &QPushButton::clicked, this, &DiagHddFormat::onOKClicked);
    connect(ui->btCancel, &QPushButton::clicked, this, &DiagHddFormat::onCancelClicked);
    // The .ui is set up: from here the constructor gives the dialog its starting texts, looks and state.
    setLanguageText();
}

DiagHddFormat::~DiagHddFormat() = default;

void DiagHddFormat::windowDidLoad()
{
    postGreyViewCovered(QStringLiteral("YES"));
    setWindowBackground(Qt::white);
}

void DiagHddFormat::setLanguageText()
{
    const QString title = L(QStringLiteral("SetupHdd_Diag_Text1"));
    ui->lbTitle->setText(title);
    setWindowTitle(title);
    const HighlightedText message =
        highlightFirstOccurrences(L(QStringLiteral("SetupHdd_Diag_Text2")), {L(QStringLiteral("APP_Ok"))}, kButtonWord);
    ui->lbText->setTextFormat(message.rich ? Qt::RichText : Qt::PlainText);
    ui->lbText->setText(message.text);
}

void DiagHddFormat::onOKClicked()
{
    postGreyViewCovered(QStringLiteral("NO"));
    sendIfAnswers(m_theDelegate, &ToFormatReceiver::toFormat);
    stopModal();
}

void DiagHddFormat::onCancelClicked()
{
    postGreyViewCovered(QStringLiteral("NO"));
    sendIfAnswers(m_theDelegate, &NotToFormatReceiver::notToFormat);
    stopModal();
}

void DiagHddFormat::windowWillClose()
{
    if (!modalStopped())
        onCancelClicked();
}
