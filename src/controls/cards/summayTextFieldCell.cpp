/*
 * Chooses a Look for boxLabelCellBase with zero margins, so the text may use the entire frame.
 */
#include "controls/cards/summayTextFieldCell.h"

#include "controls/base/Palette.h"

summayTextFieldCell::summayTextFieldCell(QWidget* parent)
    : boxLabelCellBase(Look{Qt::white, -1, 0, QMarginsF(0, 0, 0, 0), 14, Palette::summaryText(), Qt::AlignLeft}, parent)
{
}
