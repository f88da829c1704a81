#pragma once
// A stock button drawn on the terms box's light grey, so that it blends into the box.

#include <QPushButton>

class myzarvoServiceEulaCloseButton : public QPushButton {
    Q_OBJECT
public:
    explicit myzarvoServiceEulaCloseButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
