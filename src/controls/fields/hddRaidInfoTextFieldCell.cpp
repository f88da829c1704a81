/*
 * Chooses the Look that boxLabelCellBase draws; the empty alignment makes the text fall back to
 * left.
 */
#include "controls/fields/hddRaidInfoTextFieldCell.h"

#include "controls/base/Palette.h"

hddRaidInfoTextFieldCell::hddRaidInfoTextFieldCell(QWidget* parent)
    : boxLabelCellBase(Look{Palette::hddInfoBox(), 2, 10, QMarginsF(50, 8, 0, 0), 12, Palette::hddInfoText(), {}}, parent)
{
}
