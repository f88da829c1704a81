/*
 * Sets up the shared teal face: size 16, backdrop, no inset, centred caption.
 */
#include "controls/buttons/rescanButtonCell.h"

rescanButtonCell::rescanButtonCell(QWidget* parent)
    : tealButtonCellBase(Face{"APP_Rescan", 16, true, 0, Caption::Centred}, parent)
{
}
