/*
 * Explains the reset in a text that sets off the localized reset word, and tells the opener how
 * the window was left. The texts are filled in by windowDidLoad, not by the constructor.
 * setLanguageText gets the body from resetBody, which decides between plain and rich text, and
 * sets the label's format to match. Both buttons undim, end the modal run and then emit their own
 * signal.
 */
#include "dialogs/DiagReset.h"

#include "ui_DiagReset.h"

#include "controls/base/Fonts.h"
#include "dialogs/DialogLook.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"

#include <QRegularExpression>

namespace {
QString htmlPiece(const QString& text)
{
    // Escaping comes first; done afterwards, it would turn the inserted <br> into visible text.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return escaped;
}
}

DiagReset::DiagReset(QWidget* parent)
    : DiagWindowController(parent)
    , m_ui(std::make_unique<Ui::DiagReset>())
{
    m_ui->setupUi(this);
    styleDialogTitle(m_ui->lbTitle);
    m_ui->lbText->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(m_ui->btClose, &QPushButton::clicked, this, &DiagReset::onCloseClicked);
    connect(m_ui->btRestart, &QPushButton::clicked, this, &DiagReset::onRestartClicked);
}

DiagReset::~DiagReset() = default;

void DiagReset::windowDidLoad()
{
    setLanguageText();
}

DiagReset::Body DiagReset::resetBody(const QString& text8, const QString& text9, const QString& word,
                                     const QString& language)
{
    const QString plain = text8 + QLatin1Char(' ') + text9;
    if (word.isEmpty())
        return Body{plain, false};

    // The word is matched literally (escaped), whatever characters the language gives it.
    const QString body = text8 + text9;
    // For some languages the word counts only when a blank and a "t" follow. The lookahead does
    // not consume them, so they stay in the text. With the word "Reset", "reset to" matches and
    // "reset." does not.
    QString pattern = QRegularExpression::escape(word);
    if (traitsFor(language).resetWordBeforeT)
        pattern += QLatin1String("(?= t)");
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);

    // Every match becomes the quoted word as the language spells it, its blanks no-break ones so
    // that no line ends between a quotation mark and the word.
    const QString quoted = QStringLiteral("\"\u00A0") + word + QStringLiteral("\u00A0\"");
    // Copies the text between the matches unchanged and puts the quoted word in place of each
    // match. With the word "Reset", both "reset" and "RESET" come out as "Reset" in quotation
    // marks.
    QString result;
    qsizetype last = 0;
    auto it = re.globalMatch(body);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += body.mid(last, m.capturedStart() - last);
        result += quoted;
        last = m.capturedEnd();
    }
    result += body.mid(last);

    // The search is case-sensitive because replaced matches now have the word's own spelling. Only
    // the first occurrence gets the style; without one the plain text is used.
    const qsizetype at = result.indexOf(word, 0, Qt::CaseSensitive);
    if (at < 0)
        return Body{plain, false};
    const QString styled = QLatin1String("<span style=\"font-family:'Verdana'; font-weight:bold; font-size:13px; "
                                         "color:#5C5C5C;\">")
        + htmlPiece(word) + QLatin1String("</span>");
    // The text is cut before it is escaped, because "at" counts unescaped characters: an "&" in
    // front of the word grows to "&amp;" and would shift the position by four.
    return Body{htmlPiece(result.left(at)) + styled + htmlPiece(result.mid(at + word.size())), true};
}

void DiagReset::setLanguageText()
{
    const QString title = L(QStringLiteral("Install_Diag_Text7"));
    m_ui->lbTitle->setText(title);
    setWindowTitle(title);

    const QString language = activeLanguage();
    const QString word = L(QStringLiteral("APP_Reset"));
    const Body body = resetBody(L(QStringLiteral("Install_Diag_Text8")), L(QStringLiteral("Install_Diag_Text9")),
                                word, language);
    // Set explicitly so that the label does not guess the format: a "<" in a plain body is shown
    // as it is, and the escaped pieces are read as HTML.
    m_ui->lbText->setTextFormat(body.rich ? Qt::RichText : Qt::PlainText);
    m_ui->lbText->setText(body.text);

    m_ui->btRestart->setText(word);
    m_ui->btClose->setAccessibleName(L(QStringLiteral("Button Close")));
    QRect restart = m_ui->btRestart->geometry();
    // Languages with their own values change only the button's x and width; y and height stay as
    // in the form.
    if (const auto xAndWidth = traitsFor(language).resetButtonXAndWidth)
        restart = QRect(xAndWidth->first, restart.y(), xAndWidth->second, restart.height());
    m_ui->btRestart->setGeometry(restart);
}

void DiagReset::onCloseClicked()
{
    undim();
    stopModal();
    // Emitted after the modal run was told to stop, so the receiver can open the next window.
    // Restart keeps the same order.
    emit reOpenDiagLEDStateRED();
}

void DiagReset::onRestartClicked()
{
    undim();
    stopModal();
    emit NoteResettingClicked();
}
