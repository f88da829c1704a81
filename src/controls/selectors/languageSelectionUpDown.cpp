/*
 * A blank strip that fills the area being repainted with white and handles no input itself.
 */
#include "controls/selectors/languageSelectionUpDown.h"

#include <QPaintEvent>
#include <QPainter>

languageSelectionUpDown::languageSelectionUpDown(QWidget* parent)
    : QWidget(parent)
{
}

void languageSelectionUpDown::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
}
