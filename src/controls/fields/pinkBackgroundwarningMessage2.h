#pragma once
// A pink warning box with red Verdana 13 text, 12 points in from the left.

#include "controls/fields/boxLabelCellBase.h"

class pinkBackgroundwarningMessage2 : public boxLabelCellBase {
    Q_OBJECT
public:
    explicit pinkBackgroundwarningMessage2(QWidget* parent = nullptr);
};
