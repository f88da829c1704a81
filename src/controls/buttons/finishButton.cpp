/*
 * Paints a picture button with a rounded top right corner. paintEvent() fills the face, sets the
 * clip, then draws the icon turned by 180 degrees, the title and the focus frame. The face is
 * filled before the clip is set, so it also covers the cut-off corner.
 */
#include "controls/buttons/finishButton.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Palette.h"

#include <QPainter>
#include <QTransform>

finishButton::finishButton(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

QImage finishButton::flipImage(const QImage& image)
{
    QImage turned(image.size(), QImage::Format_ARGB32_Premultiplied);
    turned.setDevicePixelRatio(image.devicePixelRatio());
    // A new QImage holds undefined pixels, which would show through the picture's transparent
    // parts.
    turned.fill(Qt::transparent);
    QPainter p(&turned);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Work in device pixels so the turn maps the whole picture onto itself.
    const qreal w = image.width() / image.devicePixelRatio();
    const qreal h = image.height() / image.devicePixelRatio();
    // Maps (x, y) to (w - x, h - y), a half turn and not a mirroring: at 40 by 30, the point (0,
    // 0) lands on (40, 30).
    p.setTransform(QTransform::fromTranslate(w, h).scale(-1, -1));
    p.drawImage(QPointF(0, 0), image);
    return turned;
}

QPainterPath finishButton::clipPath(const QRectF& f)
{
    const qreal x = f.x(), y = f.y(), w = f.width(), h = f.height();
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 12, y);
    // Both control points sit on the corner itself. At width 100 the curve runs from (88, 0) to
    // (100, 12); the other three corners stay square.
    path.cubicTo(x + w, y, x + w, y, x + w, y + 12);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    return path;
}

void finishButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cell = rect();
    p.fillRect(cell, Palette::finishFace());

    // The rounded corner stays clipped for the picture and the title.
    p.setClipPath(clipPath(cell));
    if (!icon().isNull()) {
        const qreal dpr = devicePixelRatioF();
        const QImage picture = icon()
                                   .pixmap(size(), dpr, isEnabled() ? QIcon::Normal : QIcon::Disabled)
                                   .toImage();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawn into the whole cell, so an icon that comes back smaller than asked for is
        // stretched to fill it.
        p.drawImage(cell, flipImage(picture));
    }

    const QString caption = CellDrawing::captionText(text());
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(cell, Qt::AlignCenter, caption);

    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(3, 3, -4, -4));
    }
}
