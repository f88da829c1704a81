/*
 * Builds one read-only text from a table of localized blocks, each inserted at the view's text
 * cursor in its own font size. setLanguageText() runs as the window loads and rebuilds the whole
 * text, so calling it again replaces the old one. The two insert methods share only that cursor,
 * so the order of calls is the order of the text. Closing undims the main window and ends the run.
 */
#include "dialogs/DiagShowEula.h"
#include "controls/scrollers/blackRectScroller.h"

#include "ui_DiagShowEula.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "controls/base/Palette.h"

#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>

// Rows are in reading order. The array size is fixed, so leaving out a row would still compile and
// put a null key with size 0 at the end. The last row has no separator, so the text does not end
// in empty lines.
const DiagShowEula::Block DiagShowEula::kBlocks[20] = {
    {"EulaTitle", 22, true},           {"EulaImportant", 12, true},  {"EulaImportantText1", 13, true},
    {"EulaImportantText2", 11, true},  {"EulaTerms1", 16, false},    {"EulaTerms1Text", 13, true},
    {"EulaTerms2", 16, false},         {"EulaTerms2Text", 13, true}, {"EulaTerms3", 16, false},
    {"EulaTerms3Text", 13, true},      {"EulaTerms4", 16, false},    {"EulaTerms4Text", 13, true},
    {"EulaTerms5", 16, false},         {"EulaTerms5Text", 13, true}, {"EulaTerms6", 16, false},
    {"EulaTerms6Text", 13, true},      {"EulaTerms7", 16, false},    {"EulaTerms7Text", 13, true},
    {"EulaTerms8", 16, false},         {"EulaTerms8Text", 13, false},
};

// Qt's text cursor takes each CR LF pair as one paragraph break: the first ends the block, the
// second makes the empty line.
const QString DiagShowEula::kSeparator = QStringLiteral("\r\n\r\n");

DiagShowEula::DiagShowEula(QWidget* parent)
    : DiagWindowController(parent, Opening{Dimming::Dark, Palette::eulaFill()})
    , m_ui(std::make_unique<Ui::DiagShowEula>())
{
    m_ui->setupUi(this);
    // The view takes ownership of the new scroll bar and deletes the one it replaces.
    m_ui->textView->setVerticalScrollBar(new blackRectScroller);
    connect(m_ui->btColse, &QPushButton::clicked, this, &DiagShowEula::onCloseClicked);
}

DiagShowEula::~DiagShowEula() = default;

QPlainTextEdit* DiagShowEula::textView() const { return m_ui->textView; }
QPushButton* DiagShowEula::btColse() const { return m_ui->btColse; }

void DiagShowEula::windowDidLoad()
{
    setLanguageText();
}

void DiagShowEula::setLanguageText()
{
    QPlainTextEdit* view = m_ui->textView;
    view->setReadOnly(false);
    view->clear();
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    view->setPalette(pal);
    // With the base colour transparent as well, the window's own fill shows through behind the
    // text.
    view->viewport()->setAutoFillBackground(false);
    view->moveCursor(QTextCursor::End);
    for (const Block& block : kBlocks) {
        insertEulaTerms(L(QString::fromLatin1(block.key)), Qt::black, block.size);
        if (block.separatorAfter)
            insertEulaNewLine();
    }
    // Back to the top: the title first.
    view->moveCursor(QTextCursor::Start);
    view->verticalScrollBar()->setValue(0);
    view->setReadOnly(true);

    const QString title = L(QStringLiteral("EulaTitle"));
    setWindowTitle(title);
    view->setAccessibleName(title);
    m_ui->btColse->setText(L(QStringLiteral("Button Close")));
    m_ui->btColse->setAccessibleName(m_ui->btColse->text());
}

void DiagShowEula::insertEulaTerms(const QString& text, const QColor& colour, int size)
{
    QTextCharFormat format;
    format.setFont(pixelFont(QStringLiteral("Arial"), size));
    format.setForeground(colour);
    QTextCursor cursor = m_ui->textView->textCursor();
    cursor.insertText(text, format);
    // textCursor() returns a copy; handing it back leaves the view's cursor behind the new text,
    // where the next insertion starts.
    m_ui->textView->setTextCursor(cursor);
}

void DiagShowEula::insertEulaNewLine()
{
    QTextCursor cursor = m_ui->textView->textCursor();
    // No format is given, so the empty line takes the font of the block before it.
    cursor.insertText(kSeparator);
    m_ui->textView->setTextCursor(cursor);
}

void DiagShowEula::onCloseClicked()
{
    undimAndStop();
}
