#pragma once
// The close mark of the dialogs: a grey X without a face, darkened while pressed.
// Accessible name "Close" unless the interface file gives one.

#include <QPushButton>

class diagCloseButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit diagCloseButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
