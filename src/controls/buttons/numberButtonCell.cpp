/*
 * Paints a dot of fixed size, then has StepPieces add the label and the focus mark over it.
 */
#include "controls/buttons/numberButtonCell.h"

#include "controls/base/Palette.h"
#include "controls/furniture/StepPieces.h"

#include <QPainter>

numberButtonCell::numberButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

QRectF numberButtonCell::dotRect(const QSizeF& c)
{
    // In a 40 x 40 control the dot starts at (8, 5), which puts its centre at (19.5, 16.5).
    return QRectF(c.width() / 2 - 12, c.height() / 2 - 15, 23, 23);
}

void numberButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::stepLightTeal());
    p.drawEllipse(dotRect(size()));
    StepPieces::drawLabel(p, this);
    StepPieces::drawFocus(p, this);
}
