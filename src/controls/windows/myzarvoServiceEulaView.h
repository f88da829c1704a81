#pragma once
// The cloud-service terms box: a light grey rounded box (radius 5), transparent outside its corners.

#include <QWidget>

class myzarvoServiceEulaView : public QWidget {
    Q_OBJECT
public:
    explicit myzarvoServiceEulaView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
