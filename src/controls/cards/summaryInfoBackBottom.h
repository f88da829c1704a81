#pragma once
// The summary page's bottom card: rounded bottom corners and a light seam along the top,
// whatever backgroundType holds.

#include "controls/cards/summaryCard.h"

class summaryInfoBackBottom : public summaryCard {
    Q_OBJECT
public:
    explicit summaryInfoBackBottom(QWidget* parent = nullptr);

    void drawCellBackground(QPainter& painter, const QRectF& r) override;
};
