/*
 * Stateless helpers that measure text, build rounded paths, place pictures and keep accessible
 * names in step with captions.
 */
#include "controls/base/CellDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

namespace CellDrawing {

QString captionText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('_'), QLatin1Char('\n'));
    return t;
}

QSizeF measureText(const QFont& font, const QString& text)
{
    // An empty text still measures one line high here, whereas measureWrapped gives it no height.
    if (text.isEmpty())
        return QSizeF(0, QFontMetricsF(font).height());
    QFontMetricsF fm(font);
    // Without a wrap flag, lines break just where the text has line breaks; the huge box leaves
    // them room.
    return fm.boundingRect(QRectF(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text).size();
}

QSizeF measureWrapped(const QFont& font, const QString& text, qreal width)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    QFontMetricsF fm(font);
    return fm.boundingRect(QRectF(0, 0, width, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text).size();
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void drawImageLikeImageView(QPainter& painter, const QRectF& rect, const QPixmap& pixmap)
{
    if (pixmap.isNull() || rect.isEmpty())
        return;
    QSizeF size = pixmap.deviceIndependentSize();
    // A 200 by 100 picture in a 100 by 100 rectangle becomes 100 by 50 and is then placed 25 down.
    if (size.width() > rect.width() || size.height() > rect.height())
        size = size.scaled(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2,
                        size.width(), size.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle counts device pixels while the target is logical: at a pixel ratio of
    // 2, a pixmap 200 pixels wide is laid out 100 wide.
    painter.drawPixmap(target, pixmap, QRectF(QPointF(0, 0), pixmap.size()));
    painter.restore();
}

void syncAccessibleName(QWidget* widget, const QString& caption)
{
    QString name = caption;
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // An unchanged name is not set again, so repeated calls raise no needless accessibility
    // events.
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

} // namespace CellDrawing
