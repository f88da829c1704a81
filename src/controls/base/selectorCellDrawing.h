#pragma once
// The selector fields' face: white, a fine grey rounded border (inner half of a 1-wide line),
// an arrow picture in the square at the right end, and a title placed by the cell.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace SelectorCell {

struct TitleLook {
    QFont font;
    QColor colour;
    Qt::Alignment alignment;
    qreal x; // left edge of the title rectangle
};

// The arrow square: as wide as the field is high, flush with the right end.
QRectF arrowSquare(const QSize& field);

// The title rectangle for a measured title height.
QRectF titleRect(const QSize& field, qreal titleX, qreal titleHeight);

void drawFace(QPainter& painter, const QSize& field, const QString& arrowImage);

// Draws the title ("_" breaks lines) and returns its measured size at the origin.
QRectF drawTitle(QPainter& painter, const QSize& field, const QString& title, const TitleLook& look);

// A button's text as it reads: "&&" stands for "&", a single "&" marks a shortcut and is not shown.
QString readableButtonText(const QString& text);

} // namespace SelectorCell
