/*
 * Fills just the exposed rectangle with white, so a partial repaint touches no more than it must.
 */
#include "controls/cards/metaViewForSummaryIPCam.h"

#include <QPaintEvent>
#include <QPainter>

metaViewForSummaryIPCam::metaViewForSummaryIPCam(QWidget* parent)
    : QWidget(parent)
{
}

void metaViewForSummaryIPCam::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
}
