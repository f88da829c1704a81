#pragma once
// What the summary page's three cards share: a shape number (backgroundType, whose meaning each
// card gives) and drawing that shape over the whole card.

#include <QRectF>
#include <QWidget>

class QPainter;

class summaryCard : public QWidget {
    Q_OBJECT
public:
    explicit summaryCard(QWidget* parent = nullptr);

    // Stored only; the new shape shows at the next drawing.
    int backgroundType() const { return m_backgroundType; }
    void setBackgroundType(int type) { m_backgroundType = type; }

    // Draws the card's shape into r (widget coordinates).
    virtual void drawCellBackground(QPainter& painter, const QRectF& r) = 0;

protected:
    // The whole card is drawn whatever part was asked for: the shape belongs to the bounds.
    void paintEvent(QPaintEvent* event) override;

private:
    int m_backgroundType = 0;
};
