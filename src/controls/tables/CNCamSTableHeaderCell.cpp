/*
 * Supplies the look of the camera table's headers and places their titles. The language's traits
 * decide whether a title is centred in height or takes a fixed offset for its column.
 */
#include "controls/tables/CNCamSTableHeaderCell.h"

#include "controls/base/Fonts.h"
#include "lang/LanguageTraits.h"

CNCamSTableHeaderCell::CNCamSTableHeaderCell(QWidget* parent)
    : tableHeaderCellBase(Look{0, 3, true, pixelFont(QStringLiteral("Verdana"), 14), Qt::AlignLeft}, parent)
{
}

int CNCamSTableHeaderCell::titleOffset(int identifier, const QString& language)
{
    return traitsFor(language).cameraHeaderTitle.at(identifier);
}

qreal CNCamSTableHeaderCell::titleTop(const QRectF& section, int identifier, const QString& language) const
{
    if (traitsFor(language).cameraHeaderTitle.centred)
        return centredTitleOffset(section.height(), language);
    return titleOffset(identifier, language);
}

QRectF CNCamSTableHeaderCell::titleRect(const QRectF& section, int identifier, const QString& language) const
{
    // The rectangle moves without shrinking: a section from x 100 to 180 gives a title area from
    // 105 to 185.
    return section.translated(5, titleTop(section, identifier, language));
}
