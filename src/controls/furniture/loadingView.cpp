/*
 * Tints just the area being repainted, leaving the rest of the veil as it was.
 */
#include "controls/furniture/loadingView.h"

#include "controls/base/Palette.h"

#include <QPaintEvent>
#include <QPainter>

loadingView::loadingView(QWidget* parent)
    : QWidget(parent)
{
}

void loadingView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Palette::loadingVeil());
}
