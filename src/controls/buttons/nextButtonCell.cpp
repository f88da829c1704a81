/*
 * Sets up the shared teal face: size 13, backdrop, no inset, chevron on the right.
 */
#include "controls/buttons/nextButtonCell.h"

nextButtonCell::nextButtonCell(QWidget* parent)
    : tealButtonCellBase(Face{"APP_Next", 13, true, 0, Caption::NextChevron}, parent)
{
}
