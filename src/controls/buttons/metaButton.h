#pragma once
// A stock push button painted on a white ground, for buttons that sit on white boxes.

#include <QPushButton>

class metaButton : public QPushButton {
    Q_OBJECT
public:
    explicit metaButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
