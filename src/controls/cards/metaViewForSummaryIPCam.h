#pragma once
// The camera list's document view: a plain white fill.

#include <QWidget>

class metaViewForSummaryIPCam : public QWidget {
    Q_OBJECT
public:
    explicit metaViewForSummaryIPCam(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
