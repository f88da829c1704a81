/*
 * Paints a round step button: the dot first, then label and focus mark over it.
 */
#include "controls/buttons/endButtonCell.h"

#include "controls/base/Palette.h"
#include "controls/furniture/StepPieces.h"

#include <QPainter>

endButtonCell::endButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void endButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::stepTeal());
    // Half the diameter is taken off the centre: in a 60 by 40 control the dot starts at (20, 10).
    p.drawEllipse(QRectF(width() / 2.0 - 10, height() / 2.0 - 10, 20, 20));
    StepPieces::drawLabel(p, this);
    StepPieces::drawFocus(p, this);
}
