/*
 * Fills the area to be repainted white, then lets the stock button paint over it.
 */
#include "controls/buttons/metaButton.h"

#include <QPaintEvent>
#include <QPainter>

metaButton::metaButton(QWidget* parent)
    : QPushButton(parent)
{
}

void metaButton::paintEvent(QPaintEvent* event)
{
    {
        // The block ends this painter before the base class opens its own on the same widget.
        QPainter p(this);
        p.fillRect(event->rect(), Qt::white);
    }
    QPushButton::paintEvent(event);
}
