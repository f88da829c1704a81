#pragma once
// Back: teal face, caption "APP_Back" with a "<" chevron on its left.

#include "controls/buttons/tealButtonCellBase.h"

class backButtonCell : public tealButtonCellBase {
    Q_OBJECT
public:
    explicit backButtonCell(QWidget* parent = nullptr);
};
