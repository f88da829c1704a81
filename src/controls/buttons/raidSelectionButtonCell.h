#pragma once
// A choice drawn as a 20 x 20 picture at the top left (the icon's On or Off picture,
// following the check state) and a grey Verdana caption beside it, where "_" breaks the line.
// The face has no background of its own; everything is clipped to a rounded rectangle.

#include <QImage>
#include <QCheckBox>

class raidSelectionButtonCell : public QCheckBox {
    Q_OBJECT
public:
    explicit raidSelectionButtonCell(QWidget* parent = nullptr);

    // Where the picture goes: at the origin of the bounds, 20 x 20 whatever the picture's size.
    static QRect imageRectForBounds(const QRect& bounds);
    // The picture redrawn at a new size, or a null image for a null source.
    static QImage imageResize(const QImage& image, const QSize& size);
    // The caption as drawn: the text with every "_" turned into a line break.
    QString caption() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QFont captionFont() const;
    QRectF captionRect() const;
};
