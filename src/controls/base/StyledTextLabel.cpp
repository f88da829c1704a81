/*
 * Draws a text with formats by character through a QTextLayout kept between paints.
 * setStyledText() turns the styled pieces into formats and drops the layout; the next paint builds
 * it again, and later paints reuse it while the width stays the same. Without formats, or once
 * text() differs from the text given here, QLabel paints instead.
 */
#include "controls/base/StyledTextLabel.h"

#include "controls/base/FontFamilies.h"

#include <QEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextOption>

namespace {
// The character format the style's rich-text span gives.
QTextCharFormat formatOf(const TextStyle& s)
{
    QTextCharFormat f;
    if (!s.family.isEmpty())
        f.setFontFamilies(resolvedFamilies(s.family));
    if (s.pixelSize > 0)
        f.setProperty(QTextFormat::FontPixelSize, s.pixelSize);
    if (s.color.isValid())
        f.setForeground(s.color);
    // Set even for a normal weight, so that merging a range over a bold base makes it normal.
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    if (s.superscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    return f;
}
} // namespace

StyledTextLabel::StyledTextLabel(QWidget* parent)
    : QLabel(parent)
{
}

StyledTextLabel::~StyledTextLabel() = default;

void StyledTextLabel::setStyledText(const QString& text, const QList<TextRange>& ranges, const TextStyle* base)
{
    m_formats.clear();
    m_layout.reset();
    m_styledText = text;
    if (base || !ranges.isEmpty()) {
        const QTextCharFormat baseFormat = base ? formatOf(*base) : QTextCharFormat();
        for (const StyledPiece& piece : styledPieces(text, ranges)) {
            QTextCharFormat format = baseFormat;
            // Only properties the range sets replace the base's: a 12 pixel grey base under a red
            // bold range without a size gives 12 pixel red bold.
            if (piece.range >= 0)
                format.merge(formatOf(ranges[piece.range].style));
            if (format.isEmpty())
                continue;
            m_formats << QTextLayout::FormatRange{int(piece.start), int(piece.length), format};
        }
    }
    // Set before the text, so that QLabel does not take something looking like markup for rich
    // text.
    setTextFormat(Qt::PlainText);
    setText(text);
    update();
}

QTextLayout& StyledTextLabel::laidOut(int width)
{
    if (m_layout && m_layoutWidth == width)
        return *m_layout;
    // Line breaks as a rich-text label keeps them.
    QString shown = m_styledText;
    // QTextLayout breaks at the line separator, not at a newline. One character replaces one, so
    // the positions in m_formats still fit.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout = std::make_unique<QTextLayout>(shown, font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    m_layout->setTextOption(option);
    m_layout->setFormats(m_formats);
    m_layout->beginLayout();
    qreal y = 0;
    // createLine() returns an invalid line once the text is used up; until then each line goes
    // below the previous one.
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout->endLayout();
    m_layoutWidth = width;
    return *m_layout;
}

void StyledTextLabel::paintEvent(QPaintEvent* event)
{
    if (!isStyled()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QTextLayout& layout = laidOut(area.width());
    const qreal height = layout.boundingRect().height();
    qreal top = area.top();
    // For 16 high text in a 40 high area the offset is 12 when centred and 24 at the bottom; with
    // neither flag the text stays at the top.
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - height;
    QPainter painter(this);
    // Colours the characters whose format sets no colour of its own.
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(area.left(), top));
}

void StyledTextLabel::changeEvent(QEvent* event)
{
    // The layout was built with the old font, so the next paint has to build a new one.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange)
        m_layout.reset();
    QLabel::changeEvent(event);
}
