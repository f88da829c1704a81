/*
 * Lays the terms box's fill under a flat stock button, which then draws itself on top.
 */
#include "controls/buttons/myzarvoServiceEulaCloseButton.h"

#include "controls/base/Palette.h"

#include <QPainter>

myzarvoServiceEulaCloseButton::myzarvoServiceEulaCloseButton(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
}

void myzarvoServiceEulaCloseButton::paintEvent(QPaintEvent* event)
{
    {
        // Has to be destroyed before the base class paints, as a widget takes one active painter
        // at a time.
        QPainter p(this);
        p.fillRect(rect(), Palette::eulaFill());
    }
    QPushButton::paintEvent(event);
}
