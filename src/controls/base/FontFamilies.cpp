#include "controls/base/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

QStringList resolvedFamilies(const QString& family)
{
    // Fonts are made on the GUI thread only; the key holds the stand-ins, which the language may change.
    static QHash<QString, QStringList> resolved;
    const QStringList standIns = QFont::substitutes(family);
    const QString key = family + u'\n' + standIns.join(u'\n');
    auto found = resolved.constFind(key);
    if (found != resolved.constEnd())
        return *found;

    QStringList families{family};
    families += standIns;
    QString face;
    for (const QString& candidate : std::as_const(families))
        if (QFontDatabase::hasFamily(candidate)) {
            face = candidate;
            break;
        }
    if (face.isEmpty())
        face = QFontInfo(QFont(family)).family();
    families.removeAll(face);
    families.removeAll(family);
    families.prepend(face);
    return *resolved.insert(key, families);
}
