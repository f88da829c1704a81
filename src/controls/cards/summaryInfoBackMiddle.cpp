/*
 * Paints the card either as a square slab with side lines or as a rounded end card, as
 * backgroundType says. Both branches flip the painter and leave it so, relying on summaryCard's
 * paintEvent to restore it.
 */
#include "controls/cards/summaryInfoBackMiddle.h"

#include "controls/base/Palette.h"
#include "controls/cards/summaryCardPaths.h"

#include <QPainter>

using namespace summaryCardPaths;

summaryInfoBackMiddle::summaryInfoBackMiddle(QWidget* parent)
    : summaryCard(parent)
{
}

void summaryInfoBackMiddle::drawCellBackground(QPainter& painter, const QRectF& qtRect)
{
    const QRectF r = flippedRect(qtRect, height());
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (backgroundType() == 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        flipPainter(painter, height());
        painter.fillRect(r, Qt::white);
        QPainterPath sides = line({x, y + h}, {x, y});
        painter.strokePath(sides, pen(Palette::summaryCardSide(), 2));
        // Starting a new subpath adds the right side without a joining line along the bottom; the
        // strokes that follow cover both sides.
        sides.moveTo(x + w, y + h);
        sides.lineTo(x + w, y);
        painter.strokePath(sides, pen(Palette::summaryCardSide(), 2));
        // The narrower outline goes last, since the 2-wide side line on the same path would cover
        // it.
        painter.strokePath(sides, pen(Palette::summaryCardOutline(), 1));
    } else if (backgroundType() == 1) {
        painter.setRenderHint(QPainter::Antialiasing);
        flipPainter(painter, height());
        const QPainterPath shape = roundedBottomShape(r);
        // Intersecting keeps a clip already set on the painter in force, where the default
        // operation would replace it.
        painter.setClipPath(shape, Qt::IntersectClip);
        painter.fillPath(shape, Qt::white);
        // The clip hides the outer half of the pen, so 1 of its 2 units shows.
        painter.strokePath(roundedBottomOutline(r), pen(Palette::summaryCardOutline(), 2));
    }
}
