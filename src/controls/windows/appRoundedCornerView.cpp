/*
 * Paints a single filled shape over an otherwise unpainted widget; the translucent attribute set
 * in the constructor is what leaves the corners see-through.
 */
#include "controls/windows/appRoundedCornerView.h"

#include "controls/base/CellDrawing.h"

#include <QPainter>

appRoundedCornerView::appRoundedCornerView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void appRoundedCornerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(CellDrawing::roundedRect(rect(), 5), Qt::white);
}
