/*
 * Paints two bands that join without a step, since the gradient ends in the lower band's colour.
 */
#include "controls/backgrounds/windowBackground.h"

#include "controls/base/Palette.h"

#include <QLinearGradient>
#include <QPainter>

windowBackground::windowBackground(QWidget* parent)
    : QWidget(parent)
{
}

void windowBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const qreal H = height();
    // At height 500 the split is 400, leaving 100 for the solid band.
    const qreal split = H - H / 5;
    QLinearGradient gradient(0, 0, 0, split);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Palette::backgroundBottom());
    p.fillRect(QRectF(0, 0, width(), split), gradient);
    p.fillRect(QRectF(0, split, width(), H - split), Palette::backgroundBottom());
}
