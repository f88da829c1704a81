/*
 * Paints a dialog's close mark with the cross borrowed from windowCloseButtonCell.
 */
#include "controls/buttons/diagCloseButtonCell.h"

#include "controls/base/Palette.h"
#include "controls/buttons/windowCloseButtonCell.h"
#include "controls/base/Localized.h"

#include <QPainter>

diagCloseButtonCell::diagCloseButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(L(QStringLiteral("Button Close")));
}

void diagCloseButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    windowCloseButtonCell::drawCross(p, size(), Palette::dialogCloseMark());
    // Comes after the cross, so mark and ground darken together.
    if (isDown())
        p.fillRect(rect(), Palette::pressedOverlay());
    if (hasFocus()) {
        p.setPen(QPen(Palette::dialogCloseMark(), 1, Qt::DotLine));
        // A one pixel outline reaches one past the rectangle's size, so -2 leaves one pixel free
        // on each side.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
