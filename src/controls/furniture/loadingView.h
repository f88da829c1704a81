#pragma once
// A light translucent veil (grey at alpha 0.3) over whatever lies below.

#include <QWidget>

class loadingView : public QWidget {
    Q_OBJECT
public:
    explicit loadingView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
