/*
 * Chooses the Look that boxLabelCellBase draws; margins of 2 and -2 move the text down 2 without
 * shortening its rectangle.
 */
#include "controls/cards/summaryInotextfield.h"

#include "controls/base/Palette.h"

summaryInotextfield::summaryInotextfield(QWidget* parent)
    : boxLabelCellBase(Look{Palette::summaryBox(), 2, 10, QMarginsF(7, 2, 8, -2), 15, Qt::white, Qt::AlignHCenter}, parent)
{
}
