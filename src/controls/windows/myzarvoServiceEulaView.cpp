/*
 * Fills one rounded shape in the palette's terms colour; nothing else is painted, so the
 * translucent attribute leaves the corners clear for whatever lies behind.
 */
#include "controls/windows/myzarvoServiceEulaView.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Palette.h"

#include <QPainter>

myzarvoServiceEulaView::myzarvoServiceEulaView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void myzarvoServiceEulaView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(CellDrawing::roundedRect(rect(), 5), Palette::eulaFill());
}
