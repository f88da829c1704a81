/*
 * Paints a filled rectangle with a two-stroke cross at its centre, and an overlay while pressed.
 * The face shows no text, so the accessible name is set at construction.
 */
#include "controls/buttons/windowCloseButtonCell.h"

#include "controls/base/Palette.h"
#include "controls/base/Localized.h"

#include <QPainter>

windowCloseButtonCell::windowCloseButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(L(QStringLiteral("Button Close")));
}

void windowCloseButtonCell::drawCross(QPainter& p, const QSizeF& size, const QColor& colour)
{
    const qreal cx = size.width() / 2;
    const qreal cy = size.height() / 2;
    // Puts the caller's pen and render hints back afterwards, as the painter is borrowed.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2));
    // In a 20 x 20 button the strokes join (14, 5) to (6, 15) and (6, 5) to (14, 15).
    p.drawLine(QPointF(cx + 4, cy - 5), QPointF(cx - 4, cy + 5));
    p.drawLine(QPointF(cx - 4, cy - 5), QPointF(cx + 4, cy + 5));
    p.restore();
}

void windowCloseButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Palette::windowButtonFace());
    drawCross(p, size(), Qt::white);
    // Comes after the cross so that the overlay covers it too.
    if (isDown())
        p.fillRect(rect(), Palette::pressedOverlay());
    if (hasFocus()) {
        p.setPen(QPen(Palette::dialogCloseMark(), 1, Qt::DotLine));
        // A 1-wide outline reaches one pixel beyond the rectangle's width and height, so taking
        // off 2 there leaves the same 1-pixel margin on all sides.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
