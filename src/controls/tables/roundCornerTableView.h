#pragma once
// The rounded light ground that the wizard's lists sit on: a scroll area whose viewport is
// filled with #EBEEF2 in a rounded rectangle (radius 15) and clipped to it, so the content's
// corners are rounded as well.

#include <QScrollArea>

class roundCornerTableView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 15;

    explicit roundCornerTableView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
