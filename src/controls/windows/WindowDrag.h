#pragma once
// Moving the frameless main window by dragging a page: the pointer's offset from the window
// origin is kept at the press; while dragging the origin follows the pointer, but the page's top
// never goes above the top of the screen.

#include <QPoint>

class QMouseEvent;
class QWidget;

class WindowDrag {
public:
    void press(QWidget* page, QMouseEvent* event);
    void move(QWidget* page, QMouseEvent* event);

    // The window origin for a pointer at globalPos: pointer minus the offset, with y limited
    // so that the page's top (pageTopInWindow below the window's top) stays at or below
    // screenTop.
    static QPoint origin(const QPoint& globalPos, const QPoint& offset, int pageTopInWindow, int screenTop);

private:
    QPoint initialLocation;
    bool m_active = false;
};
