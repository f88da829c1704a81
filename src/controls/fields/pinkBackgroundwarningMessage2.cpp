/*
 * Fixes the box's appearance at construction through one Look; all drawing is left to
 * boxLabelCellBase.
 */
#include "controls/fields/pinkBackgroundwarningMessage2.h"

#include "controls/base/Palette.h"

pinkBackgroundwarningMessage2::pinkBackgroundwarningMessage2(QWidget* parent)
    : boxLabelCellBase(Look{Palette::pinkBox(), 0, 3, QMarginsF(12, 5, 0, 0), 13, Palette::standardRed(), {}}, parent)
{
}
