#pragma once
// The summary page's top card. backgroundType 0: top of a stack (rounded top corners, open at
// the bottom, a light seam along the bottom); 1: a lone card (all corners rounded); 2: top card
// directly over the camera card (as 0 without the seam); any other value draws nothing.

#include "controls/cards/summaryCard.h"

class summaryInfoBack : public summaryCard {
    Q_OBJECT
public:
    explicit summaryInfoBack(QWidget* parent = nullptr);

    void drawCellBackground(QPainter& painter, const QRectF& r) override;
};
