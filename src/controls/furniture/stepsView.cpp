/*
 * Fills a single triangle and leaves the other half unpainted.
 */
#include "controls/furniture/stepsView.h"

#include "controls/base/Palette.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

stepsView::stepsView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void stepsView::paintEvent(QPaintEvent* event)
{
    const QRectF r = event->rect();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // For a 40 by 40 area the corners are (40, 0), (0, 40) and (40, 40), so the right angle sits
    // at the bottom right.
    path.moveTo(r.topRight());
    path.lineTo(r.bottomLeft());
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    p.fillPath(path, Palette::stepTriangle());
}
