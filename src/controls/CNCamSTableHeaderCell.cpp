/*
 * Lays out a column title in left-aligned 14-pixel Verdana, moved 5 to the right and down by an
 * amount taken from the language and column.
 */
#include "controls/CNCamSTableHeaderCell.h"

#include "controls/Fonts.h"

#include <QStringList>

CNCamSTableHeaderCell::CNCamSTableHeaderCell(QWidget* parent)
    : tableHeaderCellBase(Look{0, 3, true, pixelFont(QStringLiteral("Verdana"), 14), Qt::AlignLeft}, parent)
{
}

int CNCamSTableHeaderCell::titleOffset(int identifier, const QString& language)
{
    static const QStringList nine = {"EN", "PT", "RU", "ES", "FR", "DE", "IT", "CZ", "DK", "GR",
                                     "FI", "HR", "HU", "NL_BE", "NO", "PL", "RO", "SL", "SE"};
    // Here the column counts too: identifier 1 moves down 9, identifiers 2 and 3 move 2, and the
    // others stay at 0.
    if (language == u"TW" || language == u"CN" || language == u"JP")
        return identifier == 1 ? 9 : (identifier == 2 || identifier == 3) ? 2 : 0;
    if (nine.contains(language))
        return 9;
    return 2;
}

QRectF CNCamSTableHeaderCell::titleRect(const QRectF& section, int identifier, const QString& language) const
{
    return section.translated(5, titleOffset(identifier, language));
}
