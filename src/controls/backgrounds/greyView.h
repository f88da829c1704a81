#pragma once
// A picture on a white rounded card (corner radius 10).

#include <QLabel>

class greyView : public QLabel {
    Q_OBJECT
public:
    explicit greyView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
