/*
 * Keeps mouse buttons from reaching QTableView's own handling, while moves with no button held are
 * still passed on to it.
 */
#include "controls/tables/roundCornerScrollView.h"

#include <QMouseEvent>

roundCornerScrollView::roundCornerScrollView(QWidget* parent)
    : QTableView(parent)
{
}

void roundCornerScrollView::mousePressEvent(QMouseEvent* event)
{
    // Without the base call no cell becomes current, and accepting the event keeps it from going
    // on to the parent widget.
    event->accept();
}

void roundCornerScrollView::mouseMoveEvent(QMouseEvent* event)
{
    // Hover tracking still works; nothing is dragged or selected.
    if (event->buttons() == Qt::NoButton)
        QTableView::mouseMoveEvent(event);
    else
        event->accept();
}

void roundCornerScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void roundCornerScrollView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
