/*
 * A plain widget that fills just the area being repainted with the palette's meta colour.
 */
#include "controls/metaView.h"

#include "controls/Palette.h"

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
