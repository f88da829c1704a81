#pragma once
// A plain light grey fill.

#include <QWidget>

class metaView : public QWidget {
    Q_OBJECT
public:
    explicit metaView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
