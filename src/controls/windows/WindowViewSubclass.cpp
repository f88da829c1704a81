/*
 * Fills the whole widget with a vertical two-colour gradient that is rebuilt for the current
 * height on each paint.
 */
#include "controls/windows/WindowViewSubclass.h"

#include <QLinearGradient>
#include <QPainter>

WindowViewSubclass::WindowViewSubclass(QWidget* parent)
    : QWidget(parent)
{
}

void WindowViewSubclass::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The gradient starts at the bottom edge, so stop 0 is the bottom colour.
    QLinearGradient gradient(0, height(), 0, 0);
    gradient.setColorAt(0, QColor(255, 149, 0));
    gradient.setColorAt(1, QColor(0xD3, 0xD3, 0xD3));
    p.fillRect(rect(), gradient);
}
