#pragma once
// A teal chevron pointing right, its tip 10 points right of the centre. Accessible name "Next" unless the interface file gives another.

#include <QPushButton>

class arrowRightButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit arrowRightButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
