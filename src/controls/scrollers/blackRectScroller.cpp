/*
 * Draws the knob as a plain filled rectangle; fadingScrollerBase has already set the painter's
 * opacity.
 */
#include "controls/scrollers/blackRectScroller.h"

#include "controls/base/PaletteLists.h"

#include <QPainter>

blackRectScroller::blackRectScroller(QWidget* parent)
    : fadingScrollerBase(parent)
{
}

void blackRectScroller::drawKnob(QPainter& painter)
{
    painter.fillRect(knobRect(), Palette::scrollerKnob());
}
