#pragma once
// A gradient from orange at the bottom to light grey at the top.

#include <QWidget>

class WindowViewSubclass : public QWidget {
    Q_OBJECT
public:
    explicit WindowViewSubclass(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
