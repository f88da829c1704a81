#include "controls/base/Fonts.h"
#include "controls/base/FontFamilies.h"

#include <QStringList>

void installFontSubstitutions()
{
    const QString cjkSans = QStringLiteral("Noto Sans CJK SC");
    const struct {
        const char* family;
        const char* stand_in;
    } map[] = {
        {"Verdana", "DejaVu Sans"},
        {"Lucida Grande", "DejaVu Sans"},
        {"Arial Rounded MT Bold", "DejaVu Sans"},
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Helvetica Neue", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& m : map)
        QFont::insertSubstitutions(QString::fromLatin1(m.family), QStringList{QString::fromLatin1(m.stand_in), cjkSans});
}

QFont pixelFont(const QString& family, int pixelSize, bool bold)
{
    QFont f;
    f.setFamilies(resolvedFamilies(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
