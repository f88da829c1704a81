#pragma once
// Retry and skip buttons of the prompts: teal face; the button's own text is looked up as a key (a text that is no key shows unchanged).

#include "controls/buttons/tealButtonCellBase.h"

class retryAndSkipButtonCell : public tealButtonCellBase {
    Q_OBJECT
public:
    explicit retryAndSkipButtonCell(QWidget* parent = nullptr);
};
