#pragma once
// A label whose text sits 5 points higher than usual in an area 5 points shorter; frame and
// background as a stock label draws them. Plain text only.

#include <QLabel>

class macAddressTextFieldCell : public QLabel {
    Q_OBJECT
public:
    explicit macAddressTextFieldCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
