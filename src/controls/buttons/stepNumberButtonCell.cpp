/*
 * Paints an ellipse as large as the widget, then has StepPieces add label and focus mark.
 */
#include "controls/buttons/stepNumberButtonCell.h"

#include "controls/base/Palette.h"
#include "controls/furniture/StepPieces.h"

#include <QPainter>

stepNumberButtonCell::stepNumberButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void stepNumberButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::stepTeal(0.9));
    // The shift takes the ellipse 1 pixel past the left edge and 5 past the bottom, where the
    // widget's bounds cut it.
    p.drawEllipse(QRectF(rect()).translated(-1, 5));
    StepPieces::drawLabel(p, this);
    StepPieces::drawFocus(p, this);
}
