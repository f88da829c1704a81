#pragma once
// A table that mouse clicks do not select in: presses, drags, releases and double clicks are
// swallowed, so the selection only changes by keyboard or by code; scrolling is unaffected.

#include <QTableView>

class roundCornerScrollView : public QTableView {
    Q_OBJECT
public:
    explicit roundCornerScrollView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
