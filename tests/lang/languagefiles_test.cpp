// Guards the shipped language files against the keys the code looks up.
//
// resources/lang/keys.txt lists every key the program looks up, one per line. Code that looks up
// a new key adds it there; these tests then fail until every shipped language file has it.
// Lookups with a literal key (localizedStringForKey("...") or L("..."), also through
// QStringLiteral / QLatin1String / u"...") are found in src/ and must be listed.

#include "FileKit.h"
#include "lang/HMLocalization.h"
#include "lang/LanguageTraits.h"
#include "platform/Formatter.h"
#include "platform/Resources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The checkout: WIZARD_SOURCE_DIR, else two folders above this file (tests/lang/).
QString sourceDir()
{
    const QString dir = qEnvironmentVariable("WIZARD_SOURCE_DIR");
    if (!dir.isEmpty())
        return dir;
    return QDir::cleanPath(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../.."));
}

QStringList listedKeys()
{
    QStringList keys;
    const QString text = fileText(sourceDir() + QStringLiteral("/resources/lang/keys.txt"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            keys.append(line);
    }
    return keys;
}

// The shipped language files, loaded through the localization service itself.
struct Language {
    QString code;
    QString fileText;
    QHash<QString, QString> table;
};

QList<Language> shippedLanguages()
{
    QList<Language> result;
    Resources::setDir(sourceDir() + QStringLiteral("/resources"));
    for (const QString& code : HMLocalization::languageCodes()) {
        const QString text = fileText(Resources::path(QStringLiteral("lang/") + code + QStringLiteral(".txt")));
        if (text.isEmpty())
            continue; // not written yet: the program shows keys
        HMLocalization loc;
        loc.setLanguage(code);
        result.append({code, text, loc.localizedStrings()});
    }
    Resources::setDir({});
    return result;
}

// A literal-key lookup; group 1 is the key as written between the quotes.
const QRegularExpression& lookupPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"re((?:\blocalizedStringForKey|\bL)\s*\(\s*(?:QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*|QString\s*\(\s*|u)?"((?:[^"\\]|\\.)*)")re"));
    return pattern;
}

TEST(LanguageFiles, KeyListIsReadableAndHasNoDuplicates)
{
    const QStringList keys = listedKeys();
    ASSERT_FALSE(keys.isEmpty()) << "resources/lang/keys.txt not found under " << qPrintable(sourceDir());
    QSet<QString> seen;
    for (const QString& key : keys) {
        EXPECT_EQ(key, key.trimmed()) << "stray blanks around a key: [" << qPrintable(key) << "]";
        EXPECT_FALSE(key.contains(QLatin1Char('"'))) << qPrintable(key);
        EXPECT_FALSE(seen.contains(key)) << "listed twice: " << qPrintable(key);
        seen.insert(key);
    }
}

TEST(LanguageFiles, EveryShippedFileHoldsEveryListedKey)
{
    const QList<Language> languages = shippedLanguages();
    ASSERT_FALSE(languages.isEmpty());
    EXPECT_EQ(languages.first().code, QStringLiteral("EN")) << "the English file must ship";
    const QStringList keys = listedKeys();
    for (const Language& lang : languages) {
        for (const QString& key : keys)
            EXPECT_TRUE(lang.table.contains(key.toUpper())) << qPrintable(lang.code) << ".txt lacks \"" << qPrintable(key) << "\"";
    }
}

TEST(LanguageFiles, EveryQuotedLineIsOneWellFormedEntry)
{
    // A comment or a text holding a double quote would be cut into a wrong key or a short value.
    static const QRegularExpression entry(QStringLiteral(R"(^"[^"]+" = "[^"]*";\r?$)"));
    for (const Language& lang : shippedLanguages()) {
        int lineNo = 0;
        for (const QString& line : lang.fileText.split(QLatin1Char('\n'))) {
            ++lineNo;
            if (line.contains(QLatin1Char('"'))) {
                EXPECT_TRUE(entry.match(line).hasMatch()) << qPrintable(lang.code) << ".txt line " << lineNo << ": " << qPrintable(line);
            }
        }
    }
}

TEST(LanguageFiles, TranslationsKeepTheEnglishPlaceholders)
{
    const QList<Language> languages = shippedLanguages();
    ASSERT_FALSE(languages.isEmpty());
    static const QRegularExpression placeholder(QStringLiteral("%(?:@|d|ld)"));
    auto placeholders = [](const QString& text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found.append(it.next().captured());
        return found;
    };
    const Language& english = languages.first();
    for (const Language& lang : languages) {
        for (auto it = english.table.cbegin(); it != english.table.cend(); ++it) {
            if (lang.table.contains(it.key())) {
                EXPECT_EQ(placeholders(lang.table.value(it.key())), placeholders(it.value())) << qPrintable(lang.code) << " " << qPrintable(it.key());
            }
        }
    }
}

TEST(LanguageFiles, TextsHoldTheWordsThatThePagesStyle)
{
    // Pages find these words inside other texts to quote and highlight them; a text without
    // its word is shown unstyled.
    struct Rule {
        const char* text;                 // key of the text searched
        const char* wordKey;              // key of the word, or nullptr for a fixed word
        const char* fixedWord;            // fixed word (may be a format filled with the model)
    };
    const Rule rules[] = {
        {"Welcome_Text1", nullptr, "Zarvo NVR (%@)"},
        {"APP_TradeMark", nullptr, "Zarvo"},
        {"APP_TradeMark", nullptr, "®"},
        {"APP_TradeMark", nullptr, "|"},
        {"APP_TradeMark", nullptr, "%@  Setup Wizard"},
        {"Install_Text3", "APP_Next2", nullptr},
        {"SetupSearch_Text1", "APP_Next2", nullptr},
        {"SetupHdd_Text1.5", "APP_Next2", nullptr},
        {"SetupHdd_Text1_RAID", "SetupHdd_HD1", nullptr},
        {"SetupHdd_Text2", "SetupHdd_important", nullptr},
        {"Summary_Text1", "Summary_FINISH", nullptr},
        {"Summary_Text1", "Summary_GOTONVR", nullptr},
        {"SetupHdd_Diag_Text2", "APP_Ok", nullptr},
        {"SetupHdd_Diag_Text4", "APP_Ok", nullptr},
        {"SetupHdd_Diag_Text4", "APP_Cancel", nullptr},
    };
    const QString model = QStringLiteral("HVQ-540L");
    for (const Language& lang : shippedLanguages()) {
        auto text = [&](const char* key) { return formatString(lang.table.value(QString::fromLatin1(key).toUpper()), model); };
        for (const Rule& r : rules) {
            QString word = r.wordKey ? lang.table.value(QString::fromLatin1(r.wordKey).toUpper()) : formatString(QString::fromUtf8(r.fixedWord), model);
            if (lang.code == QLatin1String("PT") && QLatin1String(r.text) == QLatin1String("Welcome_Text1"))
                word = formatString(QStringLiteral("(%@)"), model);
            EXPECT_FALSE(word.isEmpty()) << qPrintable(lang.code) << " " << r.text;
            qsizetype length = 0;
            EXPECT_GE(HMLocalization::indexOfWord(text(r.text), word, &length), 0) << qPrintable(lang.code) << " " << r.text << " lacks [" << qPrintable(word) << "]";
        }
        // The reset dialog quotes the Reset word; in English only where " t" follows it.
        const QString body = text("Install_Diag_Text8") + text("Install_Diag_Text9");
        const QString reset = text("APP_Reset");
        const QString pattern = lang.code == QLatin1String("EN") ? QRegularExpression::escape(reset) + QStringLiteral("(?= t)")
                                                                 : QRegularExpression::escape(reset);
        EXPECT_TRUE(body.contains(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption))) << qPrintable(lang.code) << " reset body";
        // The welcome note draws its first character as a red mark and a bold word after it.
        EXPECT_GT(text("Welcome_Text2").size(), 12) << qPrintable(lang.code);
    }
}

TEST(LanguageFiles, SourcesLookUpOnlyListedKeys)
{
    const QStringList keys = listedKeys();
    ASSERT_FALSE(keys.isEmpty());
    const QSet<QString> listed(keys.cbegin(), keys.cend());
    const QRegularExpression& lookup = lookupPattern();
    QDirIterator it(sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        const QString text = fileText(path);
        for (auto m = lookup.globalMatch(text); m.hasNext();) {
            const QString key = m.next().captured(1);
            if (key.isEmpty())
                continue; // the empty key: a deliberate lookup that answers the empty text
            EXPECT_TRUE(listed.contains(key)) << qPrintable(QDir(sourceDir()).relativeFilePath(path)) << " looks up \"" << qPrintable(key)
                                              << "\", which resources/lang/keys.txt does not list";
        }
    }
    EXPECT_GT(files, 0) << "no sources found under " << qPrintable(sourceDir());
}

TEST(LanguageFiles, LookupPatternFindsTheUsualSpellings)
{
    // The scan above is only as good as its pattern: it must see each way a literal key is written.
    const QRegularExpression& lookup = lookupPattern();
    const char* spellings[] = {
        R"(loc->localizedStringForKey(QStringLiteral("K")))",
        R"(localizedStringForKey( QLatin1String("K") ))",
        R"(localizedStringForKey(u"K"))",
        R"(localizedStringForKey("K"))",
        R"(L(QStringLiteral("K")))",
        R"(L("K"))",
    };
    for (const char* s : spellings) {
        const auto m = lookup.match(QString::fromLatin1(s));
        EXPECT_TRUE(m.hasMatch()) << s;
        EXPECT_EQ(m.captured(1), QStringLiteral("K")) << s;
    }
    EXPECT_FALSE(lookup.match(QStringLiteral(R"(URL("x"))")).hasMatch());
}

} // namespace

TEST(LanguageFiles, PluralCategoriesFollowEachRule)
{
    struct Case {
        PluralRule rule;
        std::vector<std::pair<long long, const char*>> counts;
    };
    const Case cases[] = {
        {PluralRule::Other, {{0, "other"}, {1, "other"}, {2, "other"}}},
        {PluralRule::OneOther, {{0, "other"}, {1, "one"}, {2, "other"}, {21, "other"}}},
        {PluralRule::ZeroOneOther, {{0, "one"}, {1, "one"}, {2, "other"}}},
        {PluralRule::Slavic, {{1, "one"}, {2, "few"}, {5, "many"}, {11, "many"}, {12, "many"}, {21, "one"}, {22, "few"},
                              {111, "many"}, {0, "many"}}},
        {PluralRule::Czech, {{1, "one"}, {3, "few"}, {5, "other"}, {22, "other"}}},
        {PluralRule::Polish, {{1, "one"}, {4, "few"}, {5, "many"}, {13, "many"}, {21, "many"}, {24, "few"}}},
        {PluralRule::Slovenian, {{1, "one"}, {2, "two"}, {4, "few"}, {5, "other"}, {101, "one"}, {102, "two"}}},
        {PluralRule::Romanian, {{0, "few"}, {1, "one"}, {2, "few"}, {19, "few"}, {20, "other"}, {101, "few"},
                                {119, "few"}, {120, "other"}}},
    };
    for (const Case& c : cases)
        for (const auto& [count, category] : c.counts)
            EXPECT_EQ(pluralCategory(c.rule, count), QString::fromLatin1(category))
                << "rule " << int(c.rule) << ", count " << count;
}

TEST(LanguageFiles, CountedTextsTakeTheFormOfTheirNumber)
{
    // The countdowns as a reader of each language expects them.
    const struct {
        const char* code;
        long long count;
        const char* expected;
    } cases[] = {
        {"EN", 1, "Please wait 1 second..."},         {"EN", 2, "Please wait 2 seconds..."},
        {"DE", 1, "Bitte warten Sie 1 Sekunde …"},    {"DE", 30, "Bitte warten Sie 30 Sekunden …"},
        {"FR", 1, "patienter 1 seconde…"},            {"FR", 0, "patienter 0 seconde…"},
        {"FR", 2, "patienter 2 secondes…"},           {"ES", 1, "Espere 1 segundo…"},
        {"GR", 1, "Περιμένετε 1 δευτερόλεπτο..."},    {"SE", 1, "Vänta 1 sekund..."},
        {"RO", 1, "Așteptați 1 secundă..."},          {"RO", 2, "Așteptați 2 secunde..."},
        {"RO", 19, "Așteptați 19 secunde..."},        {"RO", 20, "Așteptați 20 de secunde..."},
        {"RO", 37, "Așteptați 37 de secunde..."},     {"RO", 105, "Așteptați 105 secunde..."},
        {"RU", 1, "Подождите 1 сек..."},              {"JP", 1, "1 秒お待ちください"},
    };
    const QString source = sourceDir();
    Resources::setDir(source + QStringLiteral("/resources"));
    HMLocalization loc;
    for (const char* key : {"SetupSetPwd ResetNVR", "SetupNet Dhcp intial", "SetupNet StaticIp Inital"}) {
        for (const auto& c : cases) {
            loc.setLanguage(QString::fromLatin1(c.code));
            const QString text = formatString(loc.localizedCountForKey(QString::fromLatin1(key), c.count), c.count);
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected)))
                << c.code << " " << key << " " << c.count << ": " << qPrintable(text);
        }
    }
    Resources::setDir({});
}

TEST(LanguageFiles, CountFormsBelongToTheirLanguagesRule)
{
    // A form "KEY#category" needs its key and a category the language's rule can give.
    const QStringList keys = listedKeys();
    for (const Language& language : shippedLanguages()) {
        QSet<QString> reachable;
        for (long long n = 0; n < 1000; ++n)
            reachable.insert(pluralCategory(traitsFor(language.code).plural, n).toUpper());
        for (auto it = language.table.cbegin(); it != language.table.cend(); ++it) {
            const qsizetype hash = it.key().indexOf(QLatin1Char('#'));
            if (hash < 0)
                continue;
            EXPECT_TRUE(language.table.contains(it.key().left(hash))) << qPrintable(language.code) << " " << qPrintable(it.key());
            EXPECT_TRUE(reachable.contains(it.key().mid(hash + 1))) << qPrintable(language.code) << " " << qPrintable(it.key());
        }
    }
}

TEST(LanguageFiles, TheRecorderNotFoundQuestionIsPunctuatedByItsLanguage)
{
    const std::map<QString, QString> mark = {
        {QStringLiteral("TW"), QStringLiteral("？")}, {QStringLiteral("CN"), QStringLiteral("？")},
        {QStringLiteral("JP"), QStringLiteral("？")}, {QStringLiteral("GR"), QStringLiteral(";")},
        {QStringLiteral("FR"), QString(QChar(0x00A0)) + QLatin1Char('?')},
    };
    for (const Language& language : shippedLanguages()) {
        const QString question = language.table.value(QStringLiteral("SETUPSEARCH_DIAG_TITLE"));
        const auto it = mark.find(language.code);
        const QString end = it != mark.end() ? it->second : QStringLiteral("?");
        EXPECT_TRUE(question.endsWith(end)) << qPrintable(language.code) << ": " << qPrintable(question);
        EXPECT_FALSE(question.contains(QStringLiteral(" ?"))) << qPrintable(language.code);
        // Spanish opens what it closes.
        EXPECT_EQ(question.startsWith(QStringLiteral("¿")), language.code == QStringLiteral("ES")) << qPrintable(language.code);
    }
}

TEST(LanguageFiles, LinesNeverSplitANumberRangeOrAQuotedName)
{
    // Every text as a page shows it (numbers in the placeholders), wherever a line may break
    // (Qt's own line-break rules, as the text drawing uses them): no break inside "12～32",
    // "12 至 32", 「取消」 or “取消”.
    static const QRegularExpression unit(QStringLiteral(
        "\\d+[ \\x{00A0}\\x{2060}]*[～〜~至到][ \\x{00A0}\\x{2060}]*\\d+|[「『“][^\\s」』”]*[\\x{3040}-\\x{30FF}\\x{3400}-\\x{9FFF}][^\\s」』”]*[」』”]"));
    int units = 0;
    for (const Language& language : shippedLanguages()) {
        for (auto it = language.table.cbegin(); it != language.table.cend(); ++it) {
            QString text = it.value();
            text.replace(QStringLiteral("%d"), QStringLiteral("12")).replace(QStringLiteral("%@"), QStringLiteral("HVQ-540L"));
            QSet<qsizetype> breaks;
            QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
            while (finder.toNextBoundary() != -1)
                breaks.insert(finder.position());
            for (auto m = unit.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                ++units;
                for (qsizetype at = match.capturedStart() + 1; at < match.capturedEnd(); ++at)
                    EXPECT_FALSE(breaks.contains(at)) << qPrintable(language.code) << " " << qPrintable(it.key()) << ": a line may break in "
                                                      << qPrintable(match.captured()) << " before offset " << at - match.capturedStart();
            }
        }
    }
    EXPECT_GT(units, 30); // the Chinese and Japanese files hold many such units
}

namespace {

// The writing system of a letter: Latin, Cyrillic, Greek or CJK (Han, kana, hangul); 0 for what
// is no letter of these (digits, punctuation, blanks).
char scriptOf(QChar c)
{
    if (!c.isLetter())
        return 0;
    switch (c.script()) {
    case QChar::Script_Latin: return 'L';
    case QChar::Script_Cyrillic: return 'C';
    case QChar::Script_Greek: return 'G';
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul: return 'J';
    default: return '?';
    }
}

// Why a zone row is not in one language, or an empty text when it is: letters of two writing
// systems, or, in a row that is not the English one, words that only English spells so.
QString mixedZoneRow(const QString& row, const QString& englishRow)
{
    static const QRegularExpression offset(QStringLiteral("^\\(GMT[^)]*\\)\\s*"));
    QString text = row;
    text.remove(offset);
    QSet<char> scripts;
    for (QChar c : std::as_const(text))
        if (const char s = scriptOf(c))
            scripts.insert(s);
    if (scripts.size() > 1)
        return QStringLiteral("letters of %1 writing systems").arg(scripts.size());
    if (row == englishRow)
        return {};
    // (Names that other languages write alike, such as Azores, Cairo, Greenwich or Kiev, are no sign.)
    static const QStringList english = {
        QStringLiteral("Time"),     QStringLiteral("Mean"),      QStringLiteral("Island"),    QStringLiteral("Islands"),
        QStringLiteral("West"),     QStringLiteral("London"),    QStringLiteral("Lisbon"),    QStringLiteral("Rome"),
        QStringLiteral("Vienna"),   QStringLiteral("Warsaw"),    QStringLiteral("Prague"),    QStringLiteral("Brussels"),
        QStringLiteral("Copenhagen"), QStringLiteral("Athens"),  QStringLiteral("Bucharest"), QStringLiteral("Moscow"),
        QStringLiteral("Beijing"),  QStringLiteral("Tokyo"),     QStringLiteral("Seoul"),     QStringLiteral("Cape"),
        QStringLiteral("Kyiv"),     QStringLiteral("American"),
    };
    static const QRegularExpression word(QStringLiteral("\\w+"));
    for (auto m = word.globalMatch(text); m.hasNext();) {
        const QString w = m.next().captured();
        if (english.contains(w))
            return QStringLiteral("the English word \"%1\" in a translated row").arg(w);
    }
    return {};
}

} // namespace

TEST(LanguageFiles, EveryTimeZoneRowIsInOneLanguage)
{
    // The check itself: the rows the lists held before they were made whole.
    const QString en = QStringLiteral("(GMT) Greenwich Mean Time, London, Dublin");
    const struct {
        const char* row;
        bool mixed;
    } cases[] = {
        {"(GMT) Greenwich Mean Time, London, Dublin", false},
        {"(GMT) Время по Greenwich, London, Dublin", true},
        {"(GMT) Время по Гринвичу, Лондон, Дублин", false},
        {"(GMT) Ora medie Greenwich, London, Dublin", true},
        {"(GMT) グリニッジ標準時, London", true},
        {"(GMT) 格林威治標準時間, 倫敦, 都柏林", false},
        {"(GMT-01:00) Azory, Cape Verde", true},
        {"(GMT-01:00) Azory, Kapverdy", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!mixedZoneRow(QString::fromUtf8(c.row), en).isEmpty(), c.mixed) << c.row;

    const QList<Language> languages = shippedLanguages();
    ASSERT_EQ(languages.size(), HMLocalization::languageCodes().size());
    QStringList englishRows;
    for (const Language& language : languages)
        if (language.code == QStringLiteral("EN"))
            englishRows = language.table.value(QStringLiteral("SETUPTIMEZONE")).split(u';');
    ASSERT_GT(englishRows.size(), 30);
    for (const Language& language : languages) {
        const QStringList rows = language.table.value(QStringLiteral("SETUPTIMEZONE")).split(u';');
        // The rows stand in the recorder's order: the same count, each at its offset.
        ASSERT_EQ(rows.size(), englishRows.size()) << qPrintable(language.code);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows.at(i).section(u')', 0, 0), englishRows.at(i).section(u')', 0, 0)) << qPrintable(language.code);
            const QString why = mixedZoneRow(rows.at(i), englishRows.at(i));
            EXPECT_TRUE(why.isEmpty()) << qPrintable(language.code) << " row " << i << " (" << qPrintable(rows.at(i)) << "): " << qPrintable(why);
        }
    }
}

// The recorder lists its zones in English for every language number but those of five
// languages: the files of the languages it answers in English hold the English list as it
// stands, and the five their own, which differs from it.
TEST(LanguageFiles, EachZoneListIsTheOneTheRecorderSendsInItsLanguageNumber)
{
    QHash<QString, QString> lists;
    for (const Language& language : shippedLanguages())
        lists.insert(language.code, language.table.value(QStringLiteral("SETUPTIMEZONE")));
    ASSERT_EQ(lists.size(), HMLocalization::languageCodes().size());
    const QString english = lists.value(QStringLiteral("EN"));
    int own = 0;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        const bool answeredInEnglish = traitsFor(it.key()).zoneListLanguage == traitsFor(QStringLiteral("EN")).zoneListLanguage;
        own += !answeredInEnglish;
        if (answeredInEnglish)
            EXPECT_EQ(it.value(), english) << qPrintable(it.key()) << ": the recorder answers this language in English";
        else
            EXPECT_NE(it.value(), english) << qPrintable(it.key()) << ": the recorder answers this language in its own";
    }
    EXPECT_EQ(own, 5);
}

TEST(LanguageFiles, EachFileNamesThingsItsOwnWayAndPunctuatesItsOwnWay)
{
    // What a file must not hold, in any text but the recorder's zone list (place names as the
    // recorder spells them).
    const QChar nbsp(0x00A0);
    const struct {
        const char* code;
        QString absent;
        const char* why;
    } cases[] = {
        {"GR", QString::fromUtf8("συσκευή εγγραφής"), "the file calls the recorder καταγραφικό"},
        {"GR", QString::fromUtf8("συσκευές εγγραφής"), "the file calls the recorder καταγραφικό"},
        {"RO", QStringLiteral("recorder"), "the file calls the recorder înregistrator"},
        {"FR", QStringLiteral("'"), "the file's apostrophe is \u2019"},
        {"IT", QStringLiteral("'"), "the file's apostrophe is \u2019"},
        {"FR", QStringLiteral(" :"), "a no-break space goes before a colon"},
        {"FR", QStringLiteral(" ;"), "a no-break space goes before a semicolon"},
    };
    const QList<Language> languages = shippedLanguages();
    for (const auto& c : cases) {
        int texts = 0;
        for (const Language& language : languages) {
            if (language.code != QLatin1String(c.code))
                continue;
            for (auto it = language.table.cbegin(); it != language.table.cend(); ++it) {
                if (it.key() == QLatin1String("SETUPTIMEZONE"))
                    continue;
                ++texts;
                EXPECT_FALSE(it.value().contains(c.absent, Qt::CaseInsensitive))
                    << c.code << " " << qPrintable(it.key()) << ": " << qPrintable(it.value()) << " (" << c.why << ")";
            }
        }
        EXPECT_GT(texts, 100) << c.code;
    }
    // The colon's no-break space is there (the rule above is not met by dropping the space).
    for (const Language& language : languages)
        if (language.code == QLatin1String("FR"))
            EXPECT_EQ(language.table.value(QStringLiteral("SUMMARY INFO CONNECTION")), QStringLiteral("Connexion") + nbsp + u':');

    // Romanian counts from 20 on take "de" before the noun.
    Resources::setDir(sourceDir() + QStringLiteral("/resources"));
    HMLocalization loc;
    loc.setLanguage(QStringLiteral("RO"));
    for (const auto& [longest, shown] : {std::pair{19, "Între 6 și 19 litere și cifre"}, std::pair{20, "Între 6 și 20 de litere și cifre"},
                                         std::pair{31, "Între 6 și 31 de litere și cifre"}}) {
        const QString text = formatString(loc.localizedCountForKey(QStringLiteral("SetupSetPwd_Text3 Limit"), longest), 6, longest);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(shown))) << qPrintable(text);
    }
    Resources::setDir({});
}
