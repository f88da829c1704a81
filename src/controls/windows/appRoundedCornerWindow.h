#pragma once
// A borderless, non-opaque window that takes the keyboard. Dragging inside it does not move
// it (appRoundedCornerWindowCantDrag is the one that moves).

#include <QPoint>
#include <QWidget>

class appRoundedCornerWindow : public QWidget {
    Q_OBJECT
public:
    explicit appRoundedCornerWindow(QWidget* parent = nullptr);

    QPoint initialLocation() const { return m_initialLocation; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

    QPoint m_initialLocation;
};
