#pragma once
// The main window's minimise button: a light grey square with a white bar, darkened while
// pressed. Accessible name "Minimize" unless the interface file gives one.

#include <QPushButton>

class windowMiniButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit windowMiniButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
