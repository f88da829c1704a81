#pragma once
// The shapes of the summary page's white cards. Every path is built in the card's own
// coordinates with the origin at the bottom-left corner and y growing upwards (x, y the left
// and bottom edges of the rectangle being drawn); paint through flippedPainter() to draw them.

#include <QPainterPath>
#include <QPen>
#include <QRectF>

class QPainter;
class QWidget;

namespace summaryCardPaths {

inline constexpr qreal kCorner = 15;
inline constexpr qreal kSeamStart = 160; // after the left edge
inline constexpr qreal kSeamEnd = 20;    // before the right edge

// Turns the painter of a widget of the given height to bottom-left coordinates.
void flipPainter(QPainter& painter, qreal height);

// The rectangle Qt asks to paint, in bottom-left coordinates.
QRectF flippedRect(const QRectF& qtRect, qreal height);

// Open at the bottom: up the left side, round over the top corners, down the right side.
QPainterPath openBottomOutline(const QRectF& r);

// Rounded at the bottom corners, closed along the top (the last segment runs along the top).
QPainterPath roundedBottomShape(const QRectF& r);

// The same outline without the segment along the top.
QPainterPath roundedBottomOutline(const QRectF& r);

// A pen with butt ends and mitred joins.
QPen pen(const QColor& colour, qreal width);

// A straight line from a to b.
QPainterPath line(const QPointF& a, const QPointF& b);

} // namespace summaryCardPaths
