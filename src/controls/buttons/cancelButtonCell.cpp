/*
 * Hands the Cancel button's face values to the shared teal base.
 */
#include "controls/buttons/cancelButtonCell.h"

cancelButtonCell::cancelButtonCell(QWidget* parent)
    : tealButtonCellBase(Face{"APP_Cancel", 14, false, 2, Caption::FullWidth}, parent)
{
}
