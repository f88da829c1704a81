/*
 * Fills just the area due for repainting, which is enough because the colour is uniform.
 */
#include "controls/backgrounds/metaView.h"

#include "controls/base/Palette.h"

#include <QPaintEvent>
#include <QPainter>

metaView::metaView(QWidget* parent)
    : QWidget(parent)
{
}

void metaView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Palette::metaFill());
}
