#pragma once
// The Apply button: a flat teal face with the bold caption "APP_Apply"; darkened while disabled,
// unchanged while pressed.

#include <QPushButton>

class supplyButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit supplyButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
