#pragma once
// A label whose text area starts 50 points in from the left and 10 down (width W - 20,
// height H - 20). Plain text only.

#include <QLabel>

class warningMessageTextFieldCell : public QLabel {
    Q_OBJECT
public:
    explicit warningMessageTextFieldCell(QWidget* parent = nullptr);

    QRect textArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
