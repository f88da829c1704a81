#pragma once
// A button that paints no background of its own: only its label (icon and text) is drawn.

#include <QPushButton>

class metaButtonForAppCloseButton : public QPushButton {
    Q_OBJECT
public:
    explicit metaButtonForAppCloseButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
