#pragma once
// A teal chevron pointing left, its tip 10 points left of the centre. Accessible name "Back" unless the interface file gives another.

#include <QPushButton>

class arrowLeftButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit arrowLeftButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
