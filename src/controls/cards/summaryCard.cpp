/*
 * Passes the full widget bounds to the subclass's shape drawing at each paint.
 */
#include "controls/cards/summaryCard.h"

#include <QPainter>

summaryCard::summaryCard(QWidget* parent)
    : QWidget(parent)
{
}

void summaryCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A subclass may leave the painter flipped or clipped; the save and restore here undo that.
    p.save();
    drawCellBackground(p, rect());
    p.restore();
}
