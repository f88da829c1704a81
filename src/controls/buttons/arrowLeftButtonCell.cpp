#include "controls/buttons/arrowLeftButtonCell.h"

#include "controls/base/Palette.h"
#include "controls/furniture/StepPieces.h"
#include "controls/base/Localized.h"

#include <QPainter>

arrowLeftButtonCell::arrowLeftButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(L(QStringLiteral("APP_Back")));
}

void arrowLeftButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cx = width() / 2.0;
    const qreal cy = height() / 2.0;
    p.setPen(QPen(Palette::stepTeal(), 4));
    const QPointF pts[] = {{cx, cy + 10}, {cx - 10, cy}, {cx, cy - 10}};
    p.drawPolyline(pts, 3);
    StepPieces::drawLabel(p, this);
    StepPieces::drawFocus(p, this);
}
