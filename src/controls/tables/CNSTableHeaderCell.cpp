/*
 * Supplies the look of the list table's headers and places their titles, centred in height or at a
 * fixed offset as the language's traits say.
 */
#include "controls/tables/CNSTableHeaderCell.h"

#include "controls/base/Fonts.h"
#include "lang/LanguageTraits.h"

CNSTableHeaderCell::CNSTableHeaderCell(QWidget* parent)
    : tableHeaderCellBase(Look{0, 3, true, pixelFont(QStringLiteral("Verdana"), 14), Qt::AlignHCenter}, parent)
{
}

int CNSTableHeaderCell::titleOffset(int identifier, const QString& language)
{
    return traitsFor(language).listHeaderTitle.at(identifier);
}

qreal CNSTableHeaderCell::titleTop(const QRectF& section, int identifier, const QString& language) const
{
    if (traitsFor(language).listHeaderTitle.centred)
        return centredTitleOffset(section.height(), language);
    return titleOffset(identifier, language);
}

QRectF CNSTableHeaderCell::titleRect(const QRectF& section, int identifier, const QString& language) const
{
    QRectF r = section.translated(0, titleTop(section, identifier, language));
    // The width is kept, so the centred title of column 3 moves by the full 20: in a section from
    // x 300 to 400 its middle lies at 330, not 350.
    if (identifier == 3)
        r.translate(-20, 0);
    return r;
}
