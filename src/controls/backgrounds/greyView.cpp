/*
 * Fills the card, then draws the label's pixmap over it without a clip, so a large picture can
 * reach the corners.
 */
#include "controls/backgrounds/greyView.h"

#include "controls/base/CellDrawing.h"

#include <QPainter>

greyView::greyView(QWidget* parent)
    : QLabel(parent)
{
}

void greyView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(CellDrawing::roundedRect(rect(), 10), Qt::white);
    CellDrawing::drawImageLikeImageView(p, rect(), pixmap());
}
