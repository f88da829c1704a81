/*
 * Draws a note by laying its text out in a temporary QTextDocument instead of using QLabel's own
 * painting. Each paint calls buildDocument, which splits the text into a coloured first character,
 * a bold run whose length depends on the stored language, and the rest. As the document is built
 * anew each time, a changed text or language leaves no stale layout behind.
 */
#include "controls/fields/ROZTextFieldCell.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Fonts.h"
#include "controls/base/Palette.h"
#include "lang/LanguageTraits.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// The default face of unstyled text, and the bold system face.
QFont defaultTextFont() { return pixelFont(QStringLiteral("Helvetica"), 12); }
QFont boldSystemFont() { return pixelFont(QStringLiteral("Lucida Grande"), 13, true); }
}

ROZTextFieldCell::ROZTextFieldCell(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void ROZTextFieldCell::setLanguage(const QString& language)
{
    m_language = language;
    // The run length is looked up during painting, so a repaint is all it takes to apply the new
    // code.
    update();
}

int ROZTextFieldCell::boldRunLength(const QString& language)
{
    return traitsFor(language).noteBoldRun;
}

// Inserts the runs one after another through a single cursor, each with its own format. Earlier
// content of the document is discarded, and an empty text leaves it blank with margin, font and
// width set.
void ROZTextFieldCell::buildDocument(QTextDocument& document, qreal width) const
{
    document.clear();
    document.setDocumentMargin(0);
    document.setDefaultFont(defaultTextFont());
    document.setTextWidth(width);
    const QString t = text();
    QTextCursor cursor(&document);

    QTextCharFormat base;
    base.setForeground(Palette::noteText());
    base.setFont(defaultTextFont());
    const int n = boldRunLength(m_language);
    if (t.isEmpty())
        return;

    // The text is inserted as plain text in runs; nothing of it is read as markup.
    QTextCharFormat mark = base;
    mark.setForeground(Palette::standardRed());
    cursor.insertText(t.left(1), mark);
    // Only a negative length keeps the default face for the remainder; a length of 0 would give an
    // empty bold run and still set the rest in Verdana.
    if (n < 0) {
        cursor.insertText(t.mid(1), base);
        return;
    }
    QTextCharFormat bold = base;
    bold.setFont(boldSystemFont());
    // With n 4, character 0 is the mark, 1 to 4 are bold and 5 onwards is the rest; mid simply
    // stops early when the text is shorter.
    cursor.insertText(t.mid(1, n), bold);
    QTextCharFormat rest = base;
    rest.setFont(pixelFont(QStringLiteral("Verdana"), 12));
    if (t.size() > n + 1)
        cursor.insertText(t.mid(n + 1), rest);
}

void ROZTextFieldCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = rect();
    p.fillPath(CellDrawing::roundedRect(frame.adjusted(2, 2, -2, -2), 10), Palette::noteBox());

    // Keeps 10 free at the left and 5 at the right, so a note 300 wide is laid out at 285.
    const QRectF textArea(10, 8, width() - 15, height());
    QTextDocument document;
    buildDocument(document, textArea.width());
    p.translate(textArea.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    // The painter's origin now lies at the text area, 8 down, so the clip starts at 0 and loses 8
    // in height to end at the widget's bottom edge.
    context.clip = QRectF(0, 0, textArea.width(), textArea.height() - 8);
    p.setClipRect(context.clip);
    document.documentLayout()->draw(&p, context);
}
