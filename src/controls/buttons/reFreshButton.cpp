/*
 * Builds the tab from two closed paths that share an S-curve across the middle, each filled in its
 * own colour, with icon, title and focus outline on top. The painting and fittingWidth must
 * reserve the same room for the icon. Disabling halves the alpha passed for both fills.
 */
#include "controls/buttons/reFreshButton.h"

#include "controls/base/Palette.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
// The S-curve bulge: 5 * tan(20), the angle taken in radians, in single precision.
const qreal kBulge = qreal(5.0f * std::tan(20.0f));
}

reFreshButton::reFreshButton(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

QRect reFreshButton::imageRectForBounds(const QRect& bounds)
{
    // The offsets are fixed, not derived from the height: 4 above a 12-high icon centres it only
    // in bounds 20 high.
    return QRect(bounds.x() + 6, bounds.y() + 4, 12, 12);
}

// The control is flipped: "toward y + h" is the bottom edge on screen.
QPainterPath reFreshButton::lowerHalf(const QRectF& f)
{
    const qreal x = f.x(), y = f.y(), w = f.width(), h = f.height();
    QPainterPath path;
    path.moveTo(x, y + h / 2);
    // kBulge is about 11.2, as the tangent of 20 radians is about 2.24. In a 24-high frame the
    // control points lie near y 23.2 and 0.8, yet the curve itself strays only about 3.2 from the
    // middle.
    path.cubicTo(x + 5, y + h / 2 + kBulge, x + w - 5, y + h / 2 - kBulge, x + w, y + h / 2);
    path.lineTo(x + w, y + h - 5);
    // Both control points sit on the corner itself, which rounds it more tightly than a quarter
    // circle of radius 5 would.
    path.cubicTo(x + w, y + h, x + w, y + h, x + w - 5, y + h);
    path.lineTo(x + 5, y + h);
    path.cubicTo(x, y + h, x, y + h, x, y + h - 5);
    path.lineTo(x, y + h / 2);
    return path;
}

QPainterPath reFreshButton::upperHalf(const QRectF& f)
{
    const qreal x = f.x(), y = f.y(), w = f.width(), h = f.height();
    QPainterPath path;
    path.moveTo(x, y + h / 2);
    // Has to stay identical to the curve in lowerHalf, or the two halves would gap or overlap.
    path.cubicTo(x + 5, y + h / 2 + kBulge, x + w - 5, y + h / 2 - kBulge, x + w, y + h / 2);
    path.lineTo(x + w, y + 5);
    path.cubicTo(x + w, y, x + w, y, x + w - 5, y);
    path.lineTo(x + 5, y);
    path.cubicTo(x, y, x, y, x, y + 5);
    path.lineTo(x, y + h / 2);
    return path;
}

int reFreshButton::fittingWidth(int margin) const
{
    // The 22 is the icon's offset of 6, its width of 12 and 4 of space; paintEvent starts the text
    // area at the same place. A 50-wide title with the default margin gives 22 + 50 + 24 = 96.
    const int iconPart = icon().isNull() ? 0 : 22;
    return iconPart + fontMetrics().horizontalAdvance(text()) + 2 * margin;
}

void reFreshButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cell = rect();
    const qreal alpha = isEnabled() ? 1.0 : 0.5;
    p.fillPath(lowerHalf(cell), Palette::refreshBottomHalf(alpha));
    p.fillPath(upperHalf(cell), Palette::refreshTopHalf(alpha));

    if (!icon().isNull()) {
        const QRect r = imageRectForBounds(rect());
        icon().paint(&p, r, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(Qt::white));
    const int left = icon().isNull() ? 0 : 22;
    // The title is centred in the space right of the icon, so with an icon it sits 11 pixels right
    // of the button's centre.
    p.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignCenter, text());
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(2, 2, -2, -2));
    }
}
