/*
 * Translates between dimming values and their texts through one table that both functions search,
 * so the two directions cannot disagree.
 */
#include "controls/base/Dimming.h"

namespace {
struct Spelling {
    Dimming dimming;
    QLatin1String text;
};
constexpr Spelling kSpellings[] = {
    {Dimming::Dark, QLatin1String("YES")},
    {Dimming::Light, QLatin1String("YES2")},
    {Dimming::Off, QLatin1String("NO")},
};
} // namespace

QString greyViewCoveredText(Dimming dimming)
{
    for (const Spelling& s : kSpellings)
        if (s.dimming == dimming)
            return QString(s.text);
    return QString();
}

std::optional<Dimming> greyViewCoveredValue(const QString& text)
{
    // The comparison is exact and case-sensitive: "yes" finds nothing.
    for (const Spelling& s : kSpellings)
        if (text == s.text)
            return s.dimming;
    return std::nullopt;
}
