#pragma once
// The summary page's top card. backgroundType 0: top of a stack (rounded top corners, open at
// the bottom, a light seam along the bottom); 1: a lone card (all corners rounded); 2: top card
// directly over the camera card (as 0 without the seam); any other value draws nothing.

#include <QRectF>
#include <QWidget>

class QPainter;

class summaryInfoBack : public QWidget {
    Q_OBJECT
public:
    explicit summaryInfoBack(QWidget* parent = nullptr);

    // Stored only; the new shape shows at the next drawing.
    int backgroundType() const { return m_backgroundType; }
    void setBackgroundType(int type) { m_backgroundType = type; }

    // Draws the card's shape into r (widget coordinates).
    void drawCellBackground(QPainter& painter, const QRectF& r);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_backgroundType = 0;
};
