/*
 * Moves the window by how far the pointer has strayed from the press point that the base class
 * recorded.
 */
#include "controls/windows/appRoundedCornerWindowCantDrag.h"

#include <QMouseEvent>
#include <QScreen>

appRoundedCornerWindowCantDrag::appRoundedCornerWindowCantDrag(QWidget* parent)
    : appRoundedCornerWindow(parent)
{
}

QPoint appRoundedCornerWindowCantDrag::draggedOrigin(const QRect& window, const QPoint& pointerInWindow,
                                                      const QPoint& initialLocation, const QRect& available)
{
    // Both points are relative to the window, so their difference is the step still to make. A
    // window at (100, 50), pressed at (10, 10) with the pointer now at (15, 4), goes to (105, 44).
    QPoint origin = window.topLeft() + (pointerInWindow - initialLocation);
    if (origin.y() < available.top())
        origin.setY(available.top());
    return origin;
}

void appRoundedCornerWindowCantDrag::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return appRoundedCornerWindow::mouseMoveEvent(event);
    // Without a screen, a huge rectangle stands in, which in practice lifts the top limit.
    const QRect available = screen() ? screen()->availableGeometry() : QRect(-100000, -100000, 200000, 200000);
    move(draggedOrigin(frameGeometry(), event->position().toPoint(), m_initialLocation, available));
}
