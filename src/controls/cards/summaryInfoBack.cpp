/*
 * Picks an outline and, for a stacked card, a seam from backgroundType, then paints fill, seam and
 * outline in that order, clipped to the outline. The rectangle and the painter are both flipped
 * with the widget's height, and the painter's state is restored at the end.
 */
#include "controls/cards/summaryInfoBack.h"

#include "controls/base/Palette.h"
#include "controls/cards/summaryCardPaths.h"

#include <QPainter>

using namespace summaryCardPaths;

summaryInfoBack::summaryInfoBack(QWidget* parent)
    : summaryCard(parent)
{
}

void summaryInfoBack::drawCellBackground(QPainter& painter, const QRectF& qtRect)
{
    QPainterPath outline;
    QPainterPath seam;
    const QRectF r = flippedRect(qtRect, height());
    switch (backgroundType()) {
    case 0:
        outline = openBottomOutline(r);
        // The seam lies on the bottom edge: for a card 400 wide at x 0 it runs from 380 back to
        // 160.
        seam = line({r.x() + r.width() - kSeamEnd, r.y()}, {r.x() + kSeamStart, r.y()});
        break;
    case 1:
        outline.addRoundedRect(r, kCorner, kCorner);
        break;
    case 2:
        outline = openBottomOutline(r);
        break;
    default:
        // Leaves before the painter is saved, so no restore is owed.
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    flipPainter(painter, height());
    // A clip path is read in the painter's current coordinates, so it has to be set after the
    // flip.
    painter.setClipPath(outline);
    // Filling closes an open outline with a straight bottom edge, while the stroke below leaves
    // that edge undrawn.
    painter.fillPath(outline, Qt::white);
    // Inside the clip only the upper half of the seam and the inner half of the outline show.
    if (!seam.isEmpty())
        painter.strokePath(seam, pen(Palette::summaryCardSeam(), 2));
    painter.strokePath(outline, pen(Palette::summaryCardOutline(), 1));
    painter.restore();
}
