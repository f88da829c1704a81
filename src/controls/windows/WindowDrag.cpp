/*
 * press records where the pointer holds the window, and move turns each later pointer position
 * into a new window origin through origin().
 */
#include "controls/windows/WindowDrag.h"

#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

QPoint WindowDrag::origin(const QPoint& globalPos, const QPoint& offset, int pageTopInWindow, int screenTop)
{
    QPoint o = globalPos - offset;
    // With the page 30 below the window's top and the screen top at 0, a y of -50 becomes -30,
    // which puts the page exactly at 0.
    if (o.y() + pageTopInWindow < screenTop)
        o.setY(screenTop - pageTopInWindow);
    return o;
}

void WindowDrag::press(QWidget* page, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    initialLocation = event->globalPosition().toPoint() - page->window()->frameGeometry().topLeft();
    m_active = true;
}

void WindowDrag::move(QWidget* page, QMouseEvent* event)
{
    // m_active stays set once a press was seen, so the button test is what ends a drag.
    if (!m_active || !(event->buttons() & Qt::LeftButton))
        return;
    QWidget* window = page->window();
    const QScreen* screen = window->screen();
    const int screenTop = screen ? screen->geometry().top() : 0;
    const int pageTop = page->mapTo(window, QPoint(0, 0)).y();
    window->move(origin(event->globalPosition().toPoint(), initialLocation, pageTop, screenTop));
}
