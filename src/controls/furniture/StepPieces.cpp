#include "controls/furniture/StepPieces.h"

#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace StepPieces {

void drawLabel(QPainter& painter, QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.features = QStyleOptionButton::Flat;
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
    painter.drawRect(button->rect().adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace StepPieces
