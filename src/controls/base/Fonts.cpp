#include "controls/base/Fonts.h"
#include "controls/base/FontFamilies.h"

#include "lang/HMLocalization.h"
#include "lang/LanguageTraits.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The families the drawing names and the Debian faces that draw their Latin, Greek and Cyrillic.
struct StandIn {
    const char* family;
    const char* standIn;
};
constexpr StandIn kStandIns[] = {
    {"Verdana", "DejaVu Sans"},
    {"Lucida Grande", "DejaVu Sans"},
    {"Arial Rounded MT Bold", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Helvetica Neue", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Abadi MT Condensed Light", "DejaVu Sans Condensed"},
};
const auto& standIns() { return kStandIns; }

// The family, its stand-in and the active CJK face, in the order a font tries them.
QStringList familiesFor(const QString& family, const QString& cjkFamily)
{
    QStringList families{family};
    for (const StandIn& m : standIns())
        if (family == QLatin1String(m.family))
            families << QString::fromLatin1(m.standIn);
    if (!cjkFamily.isEmpty())
        families << cjkFamily;
    return families;
}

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
    for (const StandIn& m : standIns()) {
        const QString family = QString::fromLatin1(m.family);
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, QStringList{QString::fromLatin1(m.standIn), cjkFamily});
    }
    const bool first = installedCjkFamily().isEmpty();
    installedCjkFamily() = cjkFamily;
    if (!first)
        dropResolvedFonts();
    // A font object keeps the faces it resolved to, so the fonts the language's face must reach
    // name it themselves: the application's font, which every control without a font of its
    // own takes (set in the system face of the platform the wizard was drawn for, which maps to
    // the same stand-in as the named fonts), and every pixelFont().
    QFont standard = QGuiApplication::font();
    standard.setFamilies(familiesFor(QStringLiteral("Lucida Grande"), cjkFamily));
    QGuiApplication::setFont(standard);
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
    // The family resolved once to an installed face, then the language's CJK face.
    QStringList families = resolvedFamilies(family);
    const QString& cjk = installedCjkFamily();
    if (!cjk.isEmpty() && !families.contains(cjk))
        families << cjk;
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
