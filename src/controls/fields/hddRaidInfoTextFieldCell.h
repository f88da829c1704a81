#pragma once
// A light-blue disk information box with grey Verdana 12 text, 50 points in from the left.

#include "controls/fields/boxLabelCellBase.h"

class hddRaidInfoTextFieldCell : public boxLabelCellBase {
    Q_OBJECT
public:
    explicit hddRaidInfoTextFieldCell(QWidget* parent = nullptr);
};
