#pragma once
// The summary page's bottom card: rounded bottom corners and a light seam along the top,
// whatever backgroundType holds.

#include <QWidget>

class summaryInfoBackBottom : public QWidget {
    Q_OBJECT
public:
    explicit summaryInfoBackBottom(QWidget* parent = nullptr);

    // Stored only; the new shape shows at the next drawing.
    int backgroundType() const { return m_backgroundType; }
    void setBackgroundType(int type) { m_backgroundType = type; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_backgroundType = 0;
};
