#pragma once
// A pink warning box with red Verdana 11 text; the left 42 points stay free for a mark.

#include "controls/fields/boxLabelCellBase.h"

class pinkBackgroundwarningMessage : public boxLabelCellBase {
    Q_OBJECT
public:
    explicit pinkBackgroundwarningMessage(QWidget* parent = nullptr);
};
