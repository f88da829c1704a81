#pragma once
// A following text button of the title row: as the first one, with a thin grey separator on
// its left edge.

#include "controls/buttons/mainWindowFirstButtonCell.h"

class mainWindowMiddleButtonCell : public mainWindowFirstButtonCell {
    Q_OBJECT
public:
    explicit mainWindowMiddleButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
