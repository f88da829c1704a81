#pragma once
// A teal dot (alpha 0.9) filling the frame moved 1 point left and 5 points down, with the button's title and icon over it.

#include <QPushButton>

class stepNumberButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit stepNumberButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
