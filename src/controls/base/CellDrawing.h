#pragma once
// Small drawing helpers shared by the drawn controls.

#include <QFont>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QWidget;

namespace CellDrawing {

// Every "_" of a caption becomes a line break.
QString captionText(const QString& text);

// Width and height of a (possibly multi-line) text in a font.
QSizeF measureText(const QFont& font, const QString& text);

// Multi-line text measured at a width, wrapping at word boundaries.
QSizeF measureWrapped(const QFont& font, const QString& text, qreal width);

QPainterPath roundedRect(const QRectF& rect, qreal radius);

// Draws a picture the way a stock image view does: scaled down proportionally when it does
// not fit, never scaled up, centred.
void drawImageLikeImageView(QPainter& painter, const QRectF& rect, const QPixmap& pixmap);

// Keeps the accessible name of a control equal to the caption it draws.
void syncAccessibleName(QWidget* widget, const QString& caption);

} // namespace CellDrawing
