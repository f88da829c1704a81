#pragma once
// A dark rounded panel (grey at alpha 0.9, corner radius 12), transparent outside its corners.

#include <QWidget>

class loadingGreyBackground : public QWidget {
    Q_OBJECT
public:
    explicit loadingGreyBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
