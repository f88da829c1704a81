/*
 * Passes an empty key, because OwnTitleAsKey makes the base look up the button's text.
 */
#include "controls/buttons/retryAndSkipButtonCell.h"

retryAndSkipButtonCell::retryAndSkipButtonCell(QWidget* parent)
    : tealButtonCellBase(Face{"", 14, false, 2, Caption::OwnTitleAsKey}, parent)
{
}
