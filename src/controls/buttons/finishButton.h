#pragma once
// A button on a near-white face whose picture is shown turned by 180 degrees and stretched over
// the whole face, with its top-right corner rounded; the title is drawn over the picture.

#include <QImage>
#include <QPainterPath>
#include <QPushButton>

class finishButton : public QPushButton {
    Q_OBJECT
public:
    explicit finishButton(QWidget* parent = nullptr);

    // The picture turned by 180 degrees (not mirrored), same size.
    static QImage flipImage(const QImage& image);
    // The face outline: square corners but the top-right one, rounded over 12 pixels.
    static QPainterPath clipPath(const QRectF& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
};
