/*
 * Supplies the look of the disk table's headers and places their titles. There is no centred case
 * here: the offset for the column and language is used as it stands.
 */
#include "controls/tables/CNHddSTableHeaderCell.h"

#include "controls/base/Fonts.h"
#include "lang/LanguageTraits.h"

namespace {
QFont condensedLight()
{
    QFont font = pixelFont(QStringLiteral("Abadi MT Condensed Light"), 13); // stands in: DejaVu Sans Condensed
    font.setWeight(QFont::Light);
    return font;
}
}

CNHddSTableHeaderCell::CNHddSTableHeaderCell(QWidget* parent)
    : tableHeaderCellBase(Look{1, 4, false, condensedLight(), Qt::AlignHCenter}, parent)
{
}

int CNHddSTableHeaderCell::titleOffset(int identifier, const QString& language)
{
    return traitsFor(language).diskHeaderTitle.at(identifier);
}

QRectF CNHddSTableHeaderCell::titleRect(const QRectF& section, int identifier, const QString& language) const
{
    // Moves the area down at its full height, so an offset of 3 turns y 0 to 20 into 3 to 23.
    return section.translated(0, titleOffset(identifier, language));
}
