/*
 * Hands the Back button's face values to the shared teal base.
 */
#include "controls/buttons/backButtonCell.h"

backButtonCell::backButtonCell(QWidget* parent)
    : tealButtonCellBase(Face{"APP_Back", 13, true, 0, Caption::BackChevron}, parent)
{
}
