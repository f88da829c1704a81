#pragma once
// The white speech bubble behind a RoundWindow's content, with a pointer on its left edge;
// transparent outside the bubble.

#include <QPainterPath>
#include <QWidget>

class RoundWindowFrameView : public QWidget {
    Q_OBJECT
public:
    explicit RoundWindowFrameView(QWidget* parent = nullptr);

    // The bubble for a view of the given size, in the view's own (top-left) coordinates.
    static QPainterPath bubblePath(const QSizeF& size);

protected:
    void paintEvent(QPaintEvent* event) override;
};
