/*
 * Paints a vertical gradient and, depending on the stage, a disc over it, both clipped to the same
 * rounded outline.
 */
#include "controls/backgrounds/windowBackground2.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Palette.h"

#include <QLinearGradient>
#include <QPainter>

windowBackground2::windowBackground2(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void windowBackground2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.setClipPath(CellDrawing::roundedRect(r, 5));
    QLinearGradient gradient(0, 0, 0, r.height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Palette::backgroundBottom());
    p.fillRect(r, gradient);
    if (m_stage != 0) {
        // At height 600 the radius is 350: centred on the left edge, the disc reaches 350 to the
        // right and passes the top and bottom by 50, where the clip cuts it.
        const qreal radius = height() / 2.0 + 50;
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::white());
        p.drawEllipse(QPointF(0, height() / 2.0), radius, radius);
    }
}
