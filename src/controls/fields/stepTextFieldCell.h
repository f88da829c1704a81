#pragma once
// A grey label with white Verdana 11 text drawn 5 points above the frame's top.

#include <QLabel>

class stepTextFieldCell : public QLabel {
    Q_OBJECT
public:
    explicit stepTextFieldCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
