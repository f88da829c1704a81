/*
 * Draws a label from the Look its subclass supplies, leaving the widget's own font and palette out
 * of it. Painting fills the box first, then uses textRect both to clip and to place the
 * word-wrapped text.
 */
#include "controls/fields/boxLabelCellBase.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Fonts.h"

#include <QPainter>

boxLabelCellBase::boxLabelCellBase(const Look& look, QWidget* parent)
    : QLabel(parent)
    , m_look(look)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

// Takes the margins off the widget's current size: with 50 at the left and 8 at the top, a label
// of 300 by 60 gets a rectangle at 50, 8 of 250 by 52. A negative margin extends the rectangle
// beyond the frame instead.
QRectF boxLabelCellBase::textRect() const
{
    const QMarginsF& m = m_look.textMargins;
    return QRectF(m.left(), m.top(), width() - m.left() - m.right(), height() - m.top() - m.bottom());
}

void boxLabelCellBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = rect();
    // An inset of 0 still takes the rounded branch; only a negative one fills the plain frame.
    if (m_look.boxInset < 0) {
        p.fillRect(frame, m_look.box);
    } else {
        const qreal in = m_look.boxInset;
        p.fillPath(CellDrawing::roundedRect(frame.adjusted(in, in, -in, -in), m_look.cornerRadius), m_look.box);
    }
    const QRectF textArea = textRect();
    p.setClipRect(textArea);
    p.setFont(pixelFont(QStringLiteral("Verdana"), m_look.fontSize));
    p.setPen(m_look.text);
    // An unset alignment counts as left, and the top flag is added in either case, so text starts
    // at the top of its area.
    const Qt::Alignment horizontal = m_look.alignment ? m_look.alignment : Qt::AlignLeft;
    p.drawText(textArea, int(horizontal | Qt::AlignTop | Qt::TextWordWrap), text());
}
