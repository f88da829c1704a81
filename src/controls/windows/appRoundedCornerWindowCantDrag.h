#pragma once
// A borderless window that moves with the pointer when dragged; its top edge never goes above
// the top of the screen's available area. Nothing limits the other directions.

#include "controls/windows/appRoundedCornerWindow.h"

#include <QRect>

class appRoundedCornerWindowCantDrag : public appRoundedCornerWindow {
    Q_OBJECT
public:
    explicit appRoundedCornerWindowCantDrag(QWidget* parent = nullptr);

    // Where the window goes when the pointer is at pointerInWindow during a drag.
    static QPoint draggedOrigin(const QRect& window, const QPoint& pointerInWindow, const QPoint& initialLocation,
                                const QRect& available);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
