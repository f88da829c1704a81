/*
 * Chooses a Look for boxLabelCellBase whose inset of -1 selects the square whole-frame fill, so
 * the corner radius goes unused.
 */
#include "controls/cards/summaryTextFieldCell2.h"

#include "controls/base/Palette.h"

summaryTextFieldCell2::summaryTextFieldCell2(QWidget* parent)
    : boxLabelCellBase(Look{Qt::white, -1, 0, QMarginsF(0, 0, 0, 0), 14, Palette::summaryText(), Qt::AlignRight}, parent)
{
}
