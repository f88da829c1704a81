/*
 * Sets up a frameless window that can take focus and remembers, in window coordinates, where the
 * mouse was last pressed, for subclasses to use.
 */
#include "controls/windows/appRoundedCornerWindow.h"

#include <QMouseEvent>

appRoundedCornerWindow::appRoundedCornerWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void appRoundedCornerWindow::mousePressEvent(QMouseEvent* event)
{
    m_initialLocation = event->position().toPoint();
    QWidget::mousePressEvent(event);
}
