/*
 * Paints one filled rounded shape over the whole widget, whatever part needs repainting.
 */
#include "controls/furniture/loadingGreyBackground.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Palette.h"

#include <QPainter>

loadingGreyBackground::loadingGreyBackground(QWidget* parent)
    : QWidget(parent)
{
    // Without this, the corners outside the rounded shape could show an opaque background.
    setAttribute(Qt::WA_TranslucentBackground);
}

void loadingGreyBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(CellDrawing::roundedRect(rect(), 12), Palette::loadingPanel());
}
