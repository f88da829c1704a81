#pragma once
// The main window's own close button: a light grey square with a white X, darkened while
// pressed. Accessible name "Close" unless the interface file gives one.

#include <QPushButton>

class windowCloseButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit windowCloseButtonCell(QWidget* parent = nullptr);

    // The X mark around the centre of a frame of the given size.
    static void drawCross(QPainter& painter, const QSizeF& size, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
};
