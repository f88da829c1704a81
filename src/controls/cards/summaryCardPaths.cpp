/*
 * Builds the card outlines, and the pens that stroke them, in coordinates whose y grows upwards. A
 * caller converts its rectangle with flippedRect and turns the painter with flipPainter, both with
 * the same widget height, before it fills or strokes a path.
 */
#include "controls/cards/summaryCardPaths.h"

#include <QPainter>

namespace summaryCardPaths {

namespace {
// A rounded corner: one cubic curve whose control points both lie on the corner point.
void cornerTo(QPainterPath& path, const QPointF& corner, const QPointF& end)
{
    // This bulges further into the corner than a circular arc: with a corner of 15 the middle of
    // the curve lies 1.875 from both edges, against about 4.4 for a quarter circle.
    path.cubicTo(corner, corner, end);
}
} // namespace

void flipPainter(QPainter& painter, qreal height)
{
    // The translation must come first, so that y maps to height - y; after the scaling it would
    // push the drawing above the widget.
    painter.translate(0, height);
    painter.scale(1, -1);
}

QRectF flippedRect(const QRectF& qtRect, qreal height)
{
    // The new y is the rectangle's bottom edge measured upwards: in a widget 100 high, a rectangle
    // at y 10 and 30 high gets y 60.
    return QRectF(qtRect.x(), height - qtRect.y() - qtRect.height(), qtRect.width(), qtRect.height());
}

QPainterPath openBottomOutline(const QRectF& r)
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath o;
    o.moveTo(x, y);
    o.lineTo(x, y + h - kCorner);
    cornerTo(o, {x, y + h}, {x + kCorner, y + h});
    o.lineTo(x + w - kCorner, y + h);
    cornerTo(o, {x + w, y + h}, {x + w, y + h - kCorner});
    o.lineTo(x + w, y);
    return o;
}

QPainterPath roundedBottomOutline(const QRectF& r)
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath q;
    q.moveTo(x, y + h);
    q.lineTo(x, y + kCorner);
    cornerTo(q, {x, y}, {x + kCorner, y});
    q.lineTo(x + w - kCorner, y);
    cornerTo(q, {x + w, y}, {x + w, y + kCorner});
    q.lineTo(x + w, y + h);
    return q;
}

QPainterPath roundedBottomShape(const QRectF& r)
{
    QPainterPath q = roundedBottomOutline(r);
    q.lineTo(r.x(), r.y() + r.height());
    return q;
}

QPen pen(const QColor& colour, qreal width)
{
    QPen p(colour, width);
    // Qt's default square cap would lengthen an open line by half the pen width at both ends.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QPainterPath line(const QPointF& a, const QPointF& b)
{
    QPainterPath l;
    l.moveTo(a);
    l.lineTo(b);
    return l;
}

} // namespace summaryCardPaths
