#pragma once
// A flat picture button (picture left of an optional title, as a stock bezel-less button draws
// them) whose look does not change while it is pressed.

#include <QPushButton>

class previewButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit previewButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
