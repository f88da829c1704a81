/*
 * Sets up the shared teal face: size 14, no backdrop, inset 2, full-width caption.
 */
#include "controls/buttons/okButtonCell.h"

okButtonCell::okButtonCell(QWidget* parent)
    : tealButtonCellBase(Face{"APP_Ok", 14, false, 2, Caption::FullWidth}, parent)
{
}
