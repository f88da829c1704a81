/*
 * Paints a white card with corner radius 5 on a transparent widget.
 */
#include "controls/appRoundedCornerView.h"

#include "controls/CellDrawing.h"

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
    // Source mode replaces what is there; blended with SourceOver, a transparent fill would change
    // nothing.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillPath(CellDrawing::roundedRect(rect(), 5), Qt::white);
}
