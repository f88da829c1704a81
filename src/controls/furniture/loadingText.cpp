/*
 * Fills only the area being repainted and never calls QLabel's painting, which is what keeps the
 * text hidden.
 */
#include "controls/furniture/loadingText.h"

#include "controls/base/PaletteLists.h"

#include <QPainter>
#include <QPaintEvent>

loadingText::loadingText(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void loadingText::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Palette::loadingTextFill());
}
