#pragma once
// Cancel: teal face without backdrop, 2 points in from the edges, caption "APP_Cancel".

#include "controls/buttons/tealButtonCellBase.h"

class cancelButtonCell : public tealButtonCellBase {
    Q_OBJECT
public:
    explicit cancelButtonCell(QWidget* parent = nullptr);
};
