#pragma once
// The summary page's middle card. backgroundType 0: middle of a stack (white, grey side
// lines, nothing along the top or bottom); 1: last card (rounded bottom corners); any other
// value draws nothing.

#include <QRectF>
#include <QWidget>

class QPainter;

class summaryInfoBackMiddle : public QWidget {
    Q_OBJECT
public:
    explicit summaryInfoBackMiddle(QWidget* parent = nullptr);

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
