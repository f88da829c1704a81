#pragma once
// A picture with a thin grey outline round its frame.

#include <QLabel>

class backgroundForShowMACImageView : public QLabel {
    Q_OBJECT
public:
    explicit backgroundForShowMACImageView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
