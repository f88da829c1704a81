#include "controls/tables/roundCornerTableView.h"

#include "controls/base/PaletteLists.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

roundCornerTableView::roundCornerTableView(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
}

void roundCornerTableView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The content is clipped to the rounded shape, as a layer with a corner radius would.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(viewport()->rect()), kRadius, kRadius);
    viewport()->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void roundCornerTableView::paintEvent(QPaintEvent* event)
{
    // The rectangle asked for is the shape to round: a full redraw rounds the view's corners.
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(event->rect()), kRadius, kRadius);
    p.setClipPath(shape);
    p.fillPath(shape, Palette::listGround());
}
