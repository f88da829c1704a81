#pragma once
// A button that draws nothing but still takes clicks, keys and accessible presses: an invisible
// hit area laid over a picture. Only keyboard focus shows, as a dotted outline.

#include <QPushButton>

class previewButton : public QPushButton {
    Q_OBJECT
public:
    explicit previewButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
