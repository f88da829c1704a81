/*
 * Sets up a frameless top-level window that accepts focus by click and Tab.
 */
#include "controls/windows/noTitleWindow.h"

noTitleWindow::noTitleWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setFocusPolicy(Qt::StrongFocus);
}
