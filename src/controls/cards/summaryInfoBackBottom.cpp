/*
 * Paints the card that ends a stack: white fill, outline, then the seam, all clipped to one shape
 * in flipped coordinates. The painter is left flipped and clipped, which summaryCard's paintEvent
 * undoes.
 */
#include "controls/cards/summaryInfoBackBottom.h"

#include "controls/base/Palette.h"
#include "controls/cards/summaryCardPaths.h"

#include <QPainter>

using namespace summaryCardPaths;

summaryInfoBackBottom::summaryInfoBackBottom(QWidget* parent)
    : summaryCard(parent)
{
}

void summaryInfoBackBottom::drawCellBackground(QPainter& p, const QRectF& qtRect)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = flippedRect(qtRect, height());
    flipPainter(p, height());
    const QPainterPath shape = roundedBottomShape(r);
    p.setClipPath(shape);
    p.fillPath(shape, Qt::white);
    // The stroke takes the open outline, so the top edge carries the seam alone.
    p.strokePath(roundedBottomOutline(r), pen(Palette::summaryCardOutline(), 1));
    // For a card 400 wide at x 0 the seam runs from 160 to 380, and the clip lets through the
    // lower half of its 2-wide line.
    p.strokePath(line({r.x() + kSeamStart, r.y() + r.height()}, {r.x() + r.width() - kSeamEnd, r.y() + r.height()}),
                 pen(Palette::summaryCardSeam(), 2));
}
