#pragma once
// A white rounded rectangle (radius 5), transparent outside its corners.

#include <QWidget>

class appRoundedCornerView : public QWidget {
    Q_OBJECT
public:
    explicit appRoundedCornerView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
