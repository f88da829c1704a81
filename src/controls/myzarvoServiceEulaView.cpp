/*
 * A panel that draws nothing but one filled, smooth-edged rounded rectangle.
 */
#include "controls/myzarvoServiceEulaView.h"

#include "controls/CellDrawing.h"
#include "controls/Palette.h"

#include <QPainter>

myzarvoServiceEulaView::myzarvoServiceEulaView(QWidget* parent)
    : QWidget(parent)
{
    // Nothing paints the corners outside the rounded path, so they have to let what lies behind
    // show through.
    setAttribute(Qt::WA_TranslucentBackground);
}

void myzarvoServiceEulaView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(CellDrawing::roundedRect(rect(), 5), Palette::eulaFill());
}
