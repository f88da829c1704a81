#pragma once
// A small two-tone refresh tab: two halves split by an S-shaped curve, a 12 x 12 icon at the
// left and the button's text beside it (white while disabled).

#include <QPainterPath>
#include <QPushButton>

class reFreshButton : public QPushButton {
    Q_OBJECT
public:
    explicit reFreshButton(QWidget* parent = nullptr);

    // Where the icon goes for the given bounds.
    static QRect imageRectForBounds(const QRect& bounds);
    // The two halves of the face (toward the bottom edge first, then toward the top edge).
    static QPainterPath lowerHalf(const QRectF& frame);
    static QPainterPath upperHalf(const QRectF& frame);
    // The width that shows the icon and the whole title with `margin` on each side.
    int fittingWidth(int margin = 12) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
