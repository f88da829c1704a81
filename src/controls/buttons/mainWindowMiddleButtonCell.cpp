/*
 * Reuses the first cell's painting and width, switching on the left separator.
 */
#include "controls/buttons/mainWindowMiddleButtonCell.h"

mainWindowMiddleButtonCell::mainWindowMiddleButtonCell(QWidget* parent)
    : mainWindowFirstButtonCell(parent)
{
}

void mainWindowMiddleButtonCell::paintEvent(QPaintEvent*)
{
    paintTitleRowFace(true);
}
