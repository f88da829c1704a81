#pragma once
// Skip: teal face with the centred caption "APP_Skip".

#include "controls/buttons/tealButtonCellBase.h"

class skipButtonCell : public tealButtonCellBase {
    Q_OBJECT
public:
    explicit skipButtonCell(QWidget* parent = nullptr);
};
