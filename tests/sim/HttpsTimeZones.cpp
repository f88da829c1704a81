#include "HttpsTimeZones.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <array>
#include <optional>
#include <vector>

namespace {
struct Language {
    int number;       // of /config/timezonelist
    const char* file; // its language file, by code
};
// English first: every number not listed below answers in English.
constexpr std::array<Language, 6> kLanguages{{{4, "EN"}, {5, "ES"}, {16, "PT"}, {19, "RU"}, {22, "CN"}, {23, "TW"}}};

struct Lists {
    std::vector<int> offsets; // minutes east of UTC, per zone
    std::array<QStringList, kLanguages.size()> names;
};

Lists& lists()
{
    static Lists l;
    return l;
}

// The value of the entry "SetupTimeZone" in a language file's text (lines cut at line feeds,
// each line at double quotes: the second piece is the key, the fourth the value; a later
// entry wins), or nothing.
std::optional<QString> zoneEntry(const QString& text)
{
    std::optional<QString> value;
    for (const QString& line : text.split(u'\n')) {
        const QStringList pieces = line.split(u'"');
        if (pieces.size() >= 4 && pieces.at(1).compare(QLatin1String("SetupTimeZone"), Qt::CaseInsensitive) == 0)
            value = pieces.at(3);
    }
    return value;
}

// Minutes east of UTC from a row's "(GMT)" or "(GMT+hh:mm)" beginning.
std::optional<int> offsetOf(const QString& row)
{
    static const QRegularExpression prefix(QStringLiteral("^\\(GMT(?:([+-])(\\d\\d):(\\d\\d))?\\)"));
    const QRegularExpressionMatch m = prefix.match(row);
    if (!m.hasMatch())
        return std::nullopt;
    if (m.capturedLength(1) == 0)
        return 0;
    const int minutes = m.captured(2).toInt() * 60 + m.captured(3).toInt();
    return m.captured(1) == QLatin1String("-") ? -minutes : minutes;
}
} // namespace

namespace httpszones {

QString defaultLangDir()
{
    const QString resources = qEnvironmentVariable("WIZARD_RESOURCES");
    return (resources.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/resources") : resources)
        + QStringLiteral("/lang");
}

bool load(const QString& langDir, QString* error)
{
    Lists loaded;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        const QString path = langDir + QLatin1Char('/') + QLatin1String(kLanguages[i].file) + QStringLiteral(".txt");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the zone list of %1").arg(path);
            return false;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(file.readAll());
        const std::optional<QString> entry = zoneEntry(text);
        if (utf8.hasError() || !entry || entry->isEmpty()) {
            *error = QStringLiteral("%1 holds no zone list").arg(path);
            return false;
        }
        const QStringList rows = entry->split(u';');
        std::vector<int> offsets;
        for (const QString& row : rows) {
            const std::optional<int> offset = offsetOf(row);
            if (!offset) {
                *error = QStringLiteral("%1: the zone \"%2\" does not begin with its offset").arg(path, row);
                return false;
            }
            offsets.push_back(*offset);
        }
        if (i == 0)
            loaded.offsets = offsets;
        else if (offsets != loaded.offsets) {
            *error = QStringLiteral("%1: the zones differ from the English ones in number or offsets").arg(path);
            return false;
        }
        loaded.names[i] = rows;
    }
    lists() = std::move(loaded);
    return true;
}

int count()
{
    return int(lists().offsets.size());
}

int offsetMinutes(int zoneNumber)
{
    return zoneNumber >= 1 && zoneNumber <= count() ? lists().offsets[std::size_t(zoneNumber - 1)] : 0;
}

QStringList names(int languageNumber)
{
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].number == languageNumber)
            return lists().names[i];
    return lists().names[0];
}

} // namespace httpszones
