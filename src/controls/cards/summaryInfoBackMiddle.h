#pragma once
// The summary page's middle card. backgroundType 0: middle of a stack (white, grey side
// lines, nothing along the top or bottom); 1: last card (rounded bottom corners); any other
// value draws nothing.

#include "controls/cards/summaryCard.h"

class summaryInfoBackMiddle : public summaryCard {
    Q_OBJECT
public:
    explicit summaryInfoBackMiddle(QWidget* parent = nullptr);

    void drawCellBackground(QPainter& painter, const QRectF& r) override;
};
