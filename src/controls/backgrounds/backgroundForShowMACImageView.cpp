/*
 * Strokes the frame first and the pixmap after it, so a picture as large as the widget covers the
 * frame.
 */
#include "controls/backgrounds/backgroundForShowMACImageView.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Palette.h"

#include <QPainter>

backgroundForShowMACImageView::backgroundForShowMACImageView(QWidget* parent)
    : QLabel(parent)
{
}

void backgroundForShowMACImageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Palette::macImageOutline(), 1));
    // Half a pixel inwards puts the pen on whole pixels: at width 100 the sides lie at 0.5 and
    // 99.5.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    CellDrawing::drawImageLikeImageView(p, rect(), pixmap());
}
