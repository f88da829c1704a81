/*
 * Pointer events and outside callers both go through setHighlighted, which asks for a redraw only
 * when the state changes.
 */
#include "controls/selectors/languageSelectionView.h"

#include "controls/base/Palette.h"

#include <QPaintEvent>
#include <QPainter>

languageSelectionView::languageSelectionView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
}

void languageSelectionView::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void languageSelectionView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHighlighted(true);
}

void languageSelectionView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHighlighted(false);
}

void languageSelectionView::paintEvent(QPaintEvent* event)
{
    const QRectF r = event->rect();
    QPainter p(this);
    p.fillRect(r, Qt::white);
    p.setPen(QPen(Palette::menuSeparator(), 1));
    // The y comes from the widget's height, not the repainted area, so a partial redraw keeps the
    // line in place; at height 30 it lies at 29.5 and fills the last pixel row.
    p.drawLine(QPointF(r.left(), height() - 0.5), QPointF(r.right() + 1, height() - 0.5));
    // Filled last so that the blue covers the line as well.
    if (m_highlighted)
        p.fillRect(r, Palette::highlightBlue());
}
