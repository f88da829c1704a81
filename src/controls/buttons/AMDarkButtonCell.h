#pragma once
// A darker teal button with a pressed look: its own text in white Verdana 15; darkened while
// pressed and again while disabled.

#include <QPushButton>

class AMDarkButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit AMDarkButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
