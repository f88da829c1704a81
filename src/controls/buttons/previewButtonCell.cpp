/*
 * Lays out icon and title by hand as one centred row, either part of which may be absent, and adds
 * a dotted outline on keyboard focus.
 */
#include "controls/buttons/previewButtonCell.h"

#include <QPainter>

previewButtonCell::previewButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void previewButtonCell::paintEvent(QPaintEvent*)
{
    // The same drawing whether or not the button is down: no pressed highlight.
    QPainter p(this);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // An icon size larger than the button is cut down to it. Without an icon the default QSize is
    // invalid, which is what the isValid() tests below rely on.
    const QSize iconSz = icon().isNull() ? QSize() : iconSize().boundedTo(size());
    const int gap = (iconSz.isValid() && !text().isEmpty()) ? 4 : 0;
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    const int total = (iconSz.isValid() ? iconSz.width() : 0) + gap + textWidth;
    // A 16-wide icon and a 40-wide title in a 100-wide button make a total of 60, so the icon
    // starts at 20 and the title at 40. A row wider than the button gets a negative x.
    int x = (width() - total) / 2;
    if (iconSz.isValid()) {
        icon().paint(&p, QRect(QPoint(x, (height() - iconSz.height()) / 2), iconSz), Qt::AlignCenter, mode);
        x += iconSz.width() + gap;
    }
    if (textWidth > 0) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // The half-pixel offsets put the 1-wide outline on pixel centres inside the widget.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5));
    }
}
