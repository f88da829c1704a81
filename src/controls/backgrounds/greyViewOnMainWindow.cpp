#include "controls/backgrounds/greyViewOnMainWindow.h"

#include "controls/base/CellDrawing.h"

#include <QPaintEvent>
#include <QPainter>

greyViewOnMainWindow::greyViewOnMainWindow(QWidget* parent)
    : QWidget(parent)
{
    // Clicks stop here: nothing below is reachable while the overlay is up.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
}

void greyViewOnMainWindow::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(CellDrawing::roundedRect(event->rect(), 2), m_greyColor);
}
