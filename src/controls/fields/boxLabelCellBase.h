#pragma once
// Read-only labels drawn as a filled box with their own font, colour and alignment, whatever
// the interface file sets for the label. The text is always plain text.

#include <QColor>
#include <QLabel>

class boxLabelCellBase : public QLabel {
    Q_OBJECT
public:
    struct Look {
        QColor box;
        qreal boxInset;      // < 0: the whole frame, square corners
        qreal cornerRadius;
        QMarginsF textMargins; // left, top, right, bottom taken from the frame
        int fontSize;
        QColor text;
        Qt::Alignment alignment; // 0: natural (no paragraph style)
    };

    const Look& look() const { return m_look; }
    QRectF textRect() const;

protected:
    boxLabelCellBase(const Look& look, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};
