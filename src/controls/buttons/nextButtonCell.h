#pragma once
// Next: teal face, caption "APP_Next" with a ">" chevron on its right.

#include "controls/buttons/tealButtonCellBase.h"

class nextButtonCell : public tealButtonCellBase {
    Q_OBJECT
public:
    explicit nextButtonCell(QWidget* parent = nullptr);
};
