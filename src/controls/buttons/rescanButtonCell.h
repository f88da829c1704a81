#pragma once
// Rescan: teal face with the centred caption "APP_Rescan" in a larger size.

#include "controls/buttons/tealButtonCellBase.h"

class rescanButtonCell : public tealButtonCellBase {
    Q_OBJECT
public:
    explicit rescanButtonCell(QWidget* parent = nullptr);
};
