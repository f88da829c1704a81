/*
 * Sets up the shared box label with a single Look; its vertical margins, 4 and -4, cancel out.
 */
#include "controls/fields/pinkBackgroundwarningMessage.h"

#include "controls/base/Palette.h"

pinkBackgroundwarningMessage::pinkBackgroundwarningMessage(QWidget* parent)
    : boxLabelCellBase(Look{Palette::pinkBox(), 0, 6, QMarginsF(42, 4, 3, -4), 11, Palette::standardRed(), {}}, parent)
{
}
