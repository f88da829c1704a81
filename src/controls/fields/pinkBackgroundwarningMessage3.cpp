/*
 * Vertical margins 3 and 2 total 5, like the second kind's 5 and 0.
 */
#include "controls/fields/pinkBackgroundwarningMessage3.h"

#include "controls/base/Palette.h"

pinkBackgroundwarningMessage3::pinkBackgroundwarningMessage3(QWidget* parent)
    : boxLabelCellBase(Look{Palette::pinkBox(), 0, 3, QMarginsF(12, 3, 0, 2), 13, Palette::standardRed(), {}}, parent)
{
}
