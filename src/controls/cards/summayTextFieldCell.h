#pragma once
// A plain summary line on white: grey Verdana 14, left-aligned.

#include "controls/fields/boxLabelCellBase.h"

class summayTextFieldCell : public boxLabelCellBase {
    Q_OBJECT
public:
    explicit summayTextFieldCell(QWidget* parent = nullptr);
};
