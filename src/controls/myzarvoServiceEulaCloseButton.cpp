/*
 * A flat button that paints its own fill and then lets QPushButton draw the title over it.
 */
#include "controls/myzarvoServiceEulaCloseButton.h"

#include "controls/Palette.h"

#include <QPainter>

myzarvoServiceEulaCloseButton::myzarvoServiceEulaCloseButton(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
}

void myzarvoServiceEulaCloseButton::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class opens its own on the same
        // widget.
        QPainter p(this);
        p.fillRect(rect(), Palette::eulaFill());
    }
    QPushButton::paintEvent(event);
}
