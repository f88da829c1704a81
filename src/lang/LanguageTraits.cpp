/*
 * Keeps what differs between interface languages in one constant table and picks from it by code.
 * traitsFor hands out a row by reference, or the shared defaults when no code matches.
 * pluralCategory turns a number into the name of a plural form under the rule such a row carries.
 * quoteWord stands apart from the table: it rewrites a text with a word quoted and notes where
 * each quoted word landed in the new text.
 */
#include "lang/LanguageTraits.h"

#include <array>

namespace {
// A row is written with designated initialisers, which must follow the order in which
// LanguageTraits declares its fields; a field left out keeps the default given there.
struct Row {
    const char* code;
    LanguageTraits traits;
};

// Built on the first call and kept until the program ends, so references to its rows stay valid.
// The count in the type goes with the rows: too small does not compile, too large leaves rows at
// the end with a null code.
const std::array<Row, 22>& rows()
{
    static const QString kManualDE = QStringLiteral("HVQ-540L_A1_Manual_v1.40(DE).pdf");
    static const QString kManualFR = QStringLiteral("HVQ-540L_A1_Manual_v1.40(FR).pdf");
    static const QString kManualES = QStringLiteral("HVQ-540L_A1_Manual_v1.40(ES).pdf");
    static const QString kManualIT = QStringLiteral("HVQ-540L_A1_Manual_v1.40(IT).pdf");
    static const QString kManualPT = QStringLiteral("HVQ-540L_A1_Manual_v1.40(PT).pdf");
    static const QString kQuickGuideEN = QStringLiteral("HVQ-540L_A1_QIG_v1.10(EN)_130x183.pdf");
    static const QString kQuickGuideDI = QStringLiteral("HVQ-540L_A1_QIG_v1.30(DI)_130X183.pdf");
    // Sets the same offset for each column. In such positional braces a value left out becomes 0,
    // the default of HeaderTitleOffsets, not the 2 or 8 that LanguageTraits starts from.
    static const HeaderTitleOffsets k9{9, 9, 9};
    static const HeaderTitleOffsets kCentred{.centred = true};
    // Nested braces replace single fields too: RU's ledHelp sets paragraph4Gap to 7 and titleY to
    // 278, while its tipInset stays 5 and its paragraph4Margin 56.
    static const std::array<Row, 22> table{{
        {"EN", {.quickGuideFile = kQuickGuideEN, .noteBoldRun = 5, .installTipMeasuresUnquoted = true,
                .searchTipX = 680, .resetWordBeforeT = true, .macTextLowered = true, .cameraHeaderTitle = k9,
                .diskHeaderTitle = {7, 7, 7}, .listHeaderTitle = k9}},
        {"TW", {.cjkFamily = QStringLiteral("Noto Sans CJK TC"), .plural = PluralRule::Other, .quickGuideFile = kQuickGuideDI, .zoneListLanguage = 23, .noteBoldRun = 3,
                .installTipMeasuresUnquoted = true, .searchTipX = 670, .setPasswordNoteMargin = {60, 15},
                .confirmPasswordNoteInset = 13, .diskMessagePlaces = DiskMessagePlaces{{5, 20}, {30, 20}},
                .summaryFinishBeforeBangIsWord = true, .macTextLowered = true,
                .ledHelp = {.paragraph4Gap = 7, .paragraph4Margin = 36, .tipInset = 0},
                .cameraHeaderTitle = kCentred, .listHeaderTitle = kCentred}},
        {"CN", {.plural = PluralRule::Other, .quickGuideFile = kQuickGuideDI, .zoneListLanguage = 22, .noteBoldRun = 3,
                .installTipMeasuresUnquoted = true, .searchTipX = 670, .setPasswordNoteMargin = {60, 15},
                .confirmPasswordNoteInset = 13, .diskMessagePlaces = DiskMessagePlaces{{-5, 20}, {40, 20}},
                .macTextLowered = true, .ledHelp = {.paragraph4Gap = 7, .paragraph4Margin = 36},
                .cameraHeaderTitle = kCentred, .listHeaderTitle = kCentred}},
        {"JP", {.cjkFamily = QStringLiteral("Noto Sans CJK JP"), .plural = PluralRule::Other, .quickGuideFile = kQuickGuideDI, .noteBoldRun = 3, .cameraHeaderTitle = kCentred,
                .listHeaderTitle = kCentred}},
        {"RU", {.plural = PluralRule::Slavic, .quickGuideFile = kQuickGuideDI, .zoneListLanguage = 19, .noteBoldRun = 11,
                .installTipMeasuresUnquoted = true, .searchTipX = 685, .setPasswordNoteMargin = {168, 17},
                .confirmPasswordNoteInset = 0, .diskTitleSize = 26,
                .diskMessagePlaces = DiskMessagePlaces{{0, 5}, {50, 15}}, .resetButtonXAndWidth = std::pair{193, 184},
                .macTextLowered = true, .ledHelp = {.paragraph4Gap = 7, .titleY = 278}, .cameraHeaderTitle = k9,
                .listHeaderTitle = k9}},
        {"FR", {.plural = PluralRule::ZeroOneOther, .manualFile = kManualFR, .noteBoldRun = 10, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"DE", {.manualFile = kManualDE, .noteBoldRun = 7, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"IT", {.manualFile = kManualIT, .noteBoldRun = 5, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"ES", {.manualFile = kManualES, .zoneListLanguage = 5, .noteBoldRun = 5, .installTipMeasuresUnquoted = true,
                .searchTipX = 685, .setPasswordNoteMargin = {142, 17}, .confirmPasswordNoteInset = 30,
                .diskMessagePlaces = DiskMessagePlaces{{-15, 15}, {0, 15}}, .resetButtonXAndWidth = std::pair{168, 234},
                .ledHelp = {.paragraph4Gap = 7, .titleY = 278}, .cameraHeaderTitle = k9,
                .listHeaderTitle = {9, 9, 0}}},
        {"CZ", {.plural = PluralRule::Czech, .noteBoldRun = 8, .ledHelp = {.paragraph2ExtraHeight = 22}, .cameraHeaderTitle = k9,
                .listHeaderTitle = k9}},
        {"DK", {.noteBoldRun = 7, .ledHelp = {.paragraph2ExtraHeight = 25, .paragraph3RightInset = 25, .tipInset = 0},
                .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"GR", {.noteBoldRun = 9, .diskTitleSize = 24, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"FI", {.noteBoldRun = 7, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"HR", {.plural = PluralRule::Slavic, .noteBoldRun = 9, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"HU", {.noteBoldRun = 11, .diskTitleSize = 26, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"NL_BE", {.noteBoldRun = 5, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"NO", {.noteBoldRun = 5, .ledHelp = {.paragraph1ExtraHeight = 40, .tipInset = 0}, .cameraHeaderTitle = k9,
                .listHeaderTitle = k9}},
        {"PL", {.plural = PluralRule::Polish, .noteBoldRun = 6, .diskTitleSize = 24, .ledHelp = {.paragraph4Margin = 86, .tipInset = 0},
                .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"PT", {.manualFile = kManualPT, .quickGuideFile = kQuickGuideDI, .zoneListLanguage = 16, .noteBoldRun = 5,
                .welcomeBoldsModelOnly = true, .installTipMeasuresUnquoted = true, .installTipRaise = 1,
                .searchTipX = 685, .setPasswordNoteMargin = {50, 33}, .confirmPasswordNoteInset = 30,
                .diskTitleSize = 26, .diskMessagePlaces = DiskMessagePlaces{{0, 15}, {50, 15}},
                .ledHelp = {.paragraph4Gap = 7, .titleY = 278}, .cameraHeaderTitle = k9,
                .diskHeaderTitle = {7, 7, 7}, .listHeaderTitle = k9}},
        {"RO", {.plural = PluralRule::Romanian, .noteBoldRun = 5, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"SL", {.plural = PluralRule::Slovenian, .noteBoldRun = 6, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
        {"SE", {.ownButtonPlaces = true, .noteBoldRun = 4, .cameraHeaderTitle = k9, .listHeaderTitle = k9}},
    }};
    return table;
}
} // namespace

// The names come back in lower case; HMLocalization upper-cases them when it builds the key of a
// counted text.
QString pluralCategory(PluralRule rule, long long count)
{
    // The sign plays no part: -1 takes the form of 1.
    const long long n = count < 0 ? -count : count;
    const long long n10 = n % 10, n100 = n % 100;
    // Covers 12 to 14 in every hundred, so 112 counts as well. 11 is not included, as it matters
    // only to the Slavic "one", which tests for it itself.
    const bool teen = n100 >= 12 && n100 <= 14;
    const char* category = "other";
    switch (rule) {
    case PluralRule::Other:
        break;
    case PluralRule::OneOther:
        category = n == 1 ? "one" : "other";
        break;
    case PluralRule::ZeroOneOther:
        // n is not negative here, so this means 0 and 1.
        category = n <= 1 ? "one" : "other";
        break;
    case PluralRule::Slavic:
        // 21 is "one", 11 is "many", 23 is "few", and 112 is "many" although it ends in 2. 0 and 5
        // are "many" too.
        category = n10 == 1 && n100 != 11 ? "one" : n10 >= 2 && n10 <= 4 && !teen ? "few" : "many";
        break;
    case PluralRule::Czech:
        // Looks at the whole number, not its last digit: 3 is "few" but 23 is "other".
        category = n == 1 ? "one" : n >= 2 && n <= 4 ? "few" : "other";
        break;
    case PluralRule::Polish:
        // Unlike the Slavic rule, only 1 itself is "one": 21 is "many", while 22 is "few" and 12
        // is "many".
        category = n == 1 ? "one" : n10 >= 2 && n10 <= 4 && !teen ? "few" : "many";
        break;
    case PluralRule::Slovenian:
        // Goes by the last two digits: 101 is "one", 102 "two", 104 "few", and 11 is "other".
        category = n100 == 1 ? "one" : n100 == 2 ? "two" : n100 == 3 || n100 == 4 ? "few" : "other";
        break;
    case PluralRule::Romanian:
        // 1 has to be tested first, because it also lies in the range from 1 to 19. 0, 19 and 101
        // are "few"; 20 and 120 are "other".
        category = n == 1 ? "one" : n == 0 || (n100 >= 1 && n100 <= 19) ? "few" : "other";
        break;
    }
    return QString::fromLatin1(category);
}

// With "Press next." and the word "Next" the match is at 6, the result is Press "Next". and its
// place is {6, 7, 12}: opening mark, word, and the position just after the closing mark.
QuotedText quoteWord(const QString& text, const QString& word, QStringView notBefore)
{
    QuotedText out;
    // An empty word would be found at every position without moving the search on, so the loop
    // below would not end.
    if (word.isEmpty()) {
        out.text = text;
        return out;
    }
    const QStringView all(text);
    qsizetype last = 0; // the text up to here is in out.text
    for (qsizetype at = 0; (at = text.indexOf(word, at, Qt::CaseInsensitive)) >= 0;) {
        const qsizetype end = at + word.size();
        // With "!" in notBefore, "Finish!" stays unquoted. A word at the very end of the text has
        // no character after it and is quoted.
        if (end < text.size() && notBefore.contains(text[end])) {
            // Only the search moves on; `last` stays, so the skipped word is copied with the next
            // stretch of plain text.
            at = end;
            continue;
        }
        out.text += all.sliced(last, at - last);
        // Measured in the output, after the plain text before the match is in. Each earlier pair
        // of marks has pushed this two characters past its place in `text`.
        const qsizetype placeFrom = out.text.size();
        out.text += u'"';
        out.text += word;
        out.text += u'"';
        out.places.append({placeFrom, placeFrom + 1, out.text.size()});
        last = at = end;
    }
    // The rest after the last quoted word, or the whole text when nothing was quoted.
    out.text += all.sliced(last);
    return out;
}

// The reference points to static data and may be kept. "ru" in lower case gets the defaults, not
// the RU row.
const LanguageTraits& traitsFor(const QString& code)
{
    static const LanguageTraits defaults;
    for (const Row& row : rows())
        if (code == QLatin1String(row.code))
            return row.traits;
    return defaults;
}
