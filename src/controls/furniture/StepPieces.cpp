/*
 * Supplies separate drawing steps that a button's paint code can combine on one painter. The
 * chevron and focus steps save and restore the painter, so their pens do not affect what is drawn
 * next.
 */
#include "controls/furniture/StepPieces.h"

#include "controls/base/Palette.h"

#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace StepPieces {

void drawChevron(QPainter& painter, QSizeF size, int towards)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal cx = size.width() / 2.0;
    const qreal cy = size.height() / 2.0;
    painter.setPen(QPen(Palette::stepTeal(), 4));
    // In a 40 by 40 size with towards 1, the points are (20, 30), (30, 20) and (20, 10).
    const QPointF pts[] = {{cx, cy + 10}, {cx + 10.0 * towards, cy}, {cx, cy - 10}};
    painter.drawPolyline(pts, 3);
    painter.restore();
}

void drawLabel(QPainter& painter, QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.features = QStyleOptionButton::Flat;
    // initFrom() does not carry over the pressed state, so it is added here.
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    button->style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, button);
}

void drawFocus(QPainter& painter, QPushButton* button)
{
    if (!button->hasFocus())
        return;
    painter.save();
    painter.setPen(QPen(QColor(0x13, 0x9A, 0xCA), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn at the full size would fall one pixel outside the right and bottom edges.
    painter.drawRect(button->rect().adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace StepPieces
