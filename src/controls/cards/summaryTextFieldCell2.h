#pragma once
// A plain summary line on white: grey Verdana 14, right-aligned.

#include "controls/fields/boxLabelCellBase.h"

class summaryTextFieldCell2 : public boxLabelCellBase {
    Q_OBJECT
public:
    explicit summaryTextFieldCell2(QWidget* parent = nullptr);
};
