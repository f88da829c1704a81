#pragma once
// A pink warning box with red Verdana 13 text, 12 points in from the left, 2 points higher than the second kind.

#include "controls/fields/boxLabelCellBase.h"

class pinkBackgroundwarningMessage3 : public boxLabelCellBase {
    Q_OBJECT
public:
    explicit pinkBackgroundwarningMessage3(QWidget* parent = nullptr);
};
