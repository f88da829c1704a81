#include "controls/base/Dimming.h"

#include "platform/NotificationCenter.h"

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

void postGreyViewCovered(QObject* sender, Dimming dimming)
{
    for (const Spelling& s : kSpellings)
        if (s.dimming == dimming)
            NotificationCenter::defaultCenter().post(kGreyViewCovered, sender, {{kGreyViewCovered, QString(s.text)}});
}

std::optional<Dimming> greyViewCoveredValue(const Notification& note)
{
    const QVariant value = note.userInfo.value(kGreyViewCovered);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    for (const Spelling& s : kSpellings)
        if (text == s.text)
            return s.dimming;
    return std::nullopt;
}
