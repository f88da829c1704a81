#pragma once
// The camera list's scroll view: no background and no border of its own, so what lies behind
// it shows through wherever its content does not cover it.

#include <QScrollArea>

class summaryIPCamScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit summaryIPCamScrollView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
