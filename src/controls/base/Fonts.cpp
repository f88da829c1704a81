#include "controls/base/Fonts.h"

#include "lang/HMLocalization.h"
#include "lang/LanguageTraits.h"

#include <QFontDatabase>
#include <QStandardPaths>
#include <QStringList>

namespace {

QString& installedCjkFamily()
{
    static QString family;
    return family;
}

// Fonts already resolved keep the faces they found until the font database drops its caches,
// which it does whenever an application font comes or goes: one stand-in face is kept as an
// application font and taken away and back each time the CJK face changes.
void dropResolvedFonts()
{
    static const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                       QStringLiteral("fonts/truetype/dejavu/DejaVuSans.ttf"));
    static int handle = -1;
    if (file.isEmpty())
        return;
    if (handle >= 0)
        QFontDatabase::removeApplicationFont(handle);
    handle = QFontDatabase::addApplicationFont(file);
}

void substitute(const QString& cjkFamily)
{
    if (cjkFamily == installedCjkFamily())
        return;
    const struct {
        const char* family;
        const char* stand_in;
    } map[] = {
        {"Sans Serif", "DejaVu Sans"}, // the application's default font
        {"Verdana", "DejaVu Sans"},
        {"Lucida Grande", "DejaVu Sans"},
        {"Arial Rounded MT Bold", "DejaVu Sans"},
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Helvetica Neue", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& m : map) {
        const QString family = QString::fromLatin1(m.family);
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, QStringList{QString::fromLatin1(m.stand_in), cjkFamily});
    }
    const bool first = installedCjkFamily().isEmpty();
    installedCjkFamily() = cjkFamily;
    if (!first)
        dropResolvedFonts();
}

} // namespace

void installFontSubstitutions()
{
    HMLocalization* localization = HMLocalization::sharedInstance();
    static const bool listening = [localization] {
        localization->addLanguageListener([](const QString& code) { substitute(traitsFor(code).cjkFamily); });
        return true;
    }();
    (void)listening;
    substitute(traitsFor(localization->activeLanguage()).cjkFamily);
}

QString activeCjkFamily()
{
    return installedCjkFamily();
}

QFont pixelFont(const QString& family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
