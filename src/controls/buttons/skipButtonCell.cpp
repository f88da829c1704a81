/*
 * Sets up the shared teal face: size 13, backdrop, no inset, centred caption.
 */
#include "controls/buttons/skipButtonCell.h"

skipButtonCell::skipButtonCell(QWidget* parent)
    : tealButtonCellBase(Face{"APP_Skip", 13, true, 0, Caption::Centred}, parent)
{
}
