#pragma once
// OK: teal face without backdrop, 2 points in from the edges, caption "APP_Ok".

#include "controls/buttons/tealButtonCellBase.h"

class okButtonCell : public tealButtonCellBase {
    Q_OBJECT
public:
    explicit okButtonCell(QWidget* parent = nullptr);
};
