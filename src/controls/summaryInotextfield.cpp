/*
 * Only chooses the look of the box; everything else is left to boxLabelCellBase.
 */
#include "controls/summaryInotextfield.h"

#include "controls/Palette.h"

summaryInotextfield::summaryInotextfield(QWidget* parent)
    : boxLabelCellBase(Look{Palette::summaryBox(), 2, 10, QMarginsF(7, 2, 8, -2), 15, Qt::white, Qt::AlignHCenter}, parent)
{
}
