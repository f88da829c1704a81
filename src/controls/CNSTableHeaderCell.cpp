/*
 * Lays out a centred column title in 14-pixel Verdana, moved down by an amount taken from the
 * language and, for some languages, the column.
 */
#include "controls/CNSTableHeaderCell.h"

#include "controls/Fonts.h"

#include <QStringList>

CNSTableHeaderCell::CNSTableHeaderCell(QWidget* parent)
    : tableHeaderCellBase(Look{0, 3, true, pixelFont(QStringLiteral("Verdana"), 14), Qt::AlignHCenter}, parent)
{
}

int CNSTableHeaderCell::titleOffset(int identifier, const QString& language)
{
    static const QStringList nine = {"EN", "PT", "RU", "FR", "DE", "IT", "CZ", "DK", "GR", "FI",
                                     "HR", "HU", "NL_BE", "NO", "PL", "RO", "SL", "SE"};
    if (nine.contains(language))
        return 9;
    const bool inner = identifier >= 1 && identifier <= 3;
    if (language == u"ES")
        return inner ? 9 : 0;
    if (language == u"TW" || language == u"CN")
        return identifier == 1 ? 9 : inner ? 3 : 0;
    // Languages matched nowhere above, such as JP, end here.
    return identifier == 1 ? 8 : 3;
}

QRectF CNSTableHeaderCell::titleRect(const QRectF& section, int identifier, const QString& language) const
{
    QRectF r = section.translated(0, titleOffset(identifier, language));
    // Column 3 also shifts 20 to the left; translating keeps the size, so centring inside the
    // rectangle is unaffected.
    if (identifier == 3)
        r.translate(-20, 0);
    return r;
}
