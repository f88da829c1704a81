/*
 * Draws the slot first and the knob over it. Both fade together, because the base class sets the
 * opacity on the painter before calling drawKnob.
 */
#include "controls/scrollers/summaryIPCamScoller.h"

#include "controls/base/PaletteLists.h"

#include <QPainter>

summaryIPCamScoller::summaryIPCamScoller(QWidget* parent)
    : fadingScrollerBase(parent)
{
}

void summaryIPCamScoller::drawKnob(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::roundScrollerSlot());
    painter.drawRoundedRect(QRectF(slotRect()), 4, 4);
    painter.setBrush(Palette::roundScrollerKnob());
    painter.drawRoundedRect(QRectF(knobRect()), 4, 4);
}
