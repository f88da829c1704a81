#pragma once
// A teal dot of diameter 20 centred in the control, with the button's title and icon over it.

#include <QPushButton>

class endButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit endButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
