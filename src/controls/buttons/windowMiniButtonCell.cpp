/*
 * Draws the whole button without calling the stock push-button painting, in layers: face, white
 * bar, pressed overlay, then a dotted focus outline.
 */
#include "controls/buttons/windowMiniButtonCell.h"

#include "controls/base/Palette.h"
#include "controls/base/Localized.h"

#include <QPainter>

windowMiniButtonCell::windowMiniButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(L(QStringLiteral("Window Minimise")));
}

void windowMiniButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Palette::windowButtonFace());
    const qreal cx = width() / 2.0;
    const qreal cy = height() / 2.0;
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(cx + 5, cy + 3), QPointF(cx - 5, cy + 3));
    // The overlay follows the bar so that it covers the bar too, and precedes the focus outline,
    // which keeps its own colour.
    if (isDown())
        p.fillRect(rect(), Palette::pressedOverlay());
    if (hasFocus()) {
        p.setPen(QPen(Palette::dialogCloseMark(), 1, Qt::DotLine));
        // A 1-wide pen draws one pixel beyond the rectangle's width, hence -2: on a button 20 wide
        // the outline runs from 1 to 18, one pixel in on both sides.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
