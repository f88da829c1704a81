/*
 * Enter and leave events change m_mouseEntered and ask for a redraw, and paintEvent picks the fill
 * from it.
 */
#include "controls/selectors/languageSelectionTableCellView.h"

#include "controls/base/Palette.h"

#include <QPaintEvent>
#include <QPainter>

languageSelectionTableCellView::languageSelectionTableCellView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
}

void languageSelectionTableCellView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_mouseEntered = 1;
    update();
}

void languageSelectionTableCellView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_mouseEntered = 0;
    update();
}

void languageSelectionTableCellView::paintEvent(QPaintEvent* event)
{
    const QRectF r = event->rect();
    QPainter p(this);
    // The 2-wide pen is centred on the top edge, so half its width falls below that edge; the fill
    // starts at 2 and leaves it uncovered.
    p.setPen(QPen(Palette::tableSeparator(), 2));
    p.drawLine(QPointF(r.left() + 5, r.top()), QPointF(r.right() + 1 - 5, r.top()));
    // The setter takes any int, but only exactly 1 gives the blue.
    p.fillRect(r.adjusted(2, 2, -2, -2), m_mouseEntered == 1 ? Palette::highlightBlue() : QColor(Qt::white));
    m_mouseEntered = 0;
}
