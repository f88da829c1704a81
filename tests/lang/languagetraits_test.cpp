/*
 * Checks two things about each language: the layout values traitsFor returns for its code, and how
 * quoteWord puts a button word between quotation marks. The trait tests share one path: each gives
 * expectField a table of exceptions and the common default, and expectField compares the field for
 * every code from everyCode(). The quoteWord tests first use fixed strings with known positions,
 * then the sentences of the real language files. That last test switches the language of the
 * shared HMLocalization object before reading its strings, and sets it to EN at the end.
 */
#include "lang/HMLocalization.h"
#include "lang/LanguageTraits.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Every language code, plus codes that must get the defaults: the match is exact.
QStringList everyCode()
{
    QStringList codes = HMLocalization::languageCodes();
    // "pt", "se" and "PT " differ from codes with values of their own only by case or a trailing
    // space, so a lookup that ignored case or trimmed would return a special value and fail here.
    codes << QStringLiteral("pt") << QStringLiteral("se") << QString() << QStringLiteral("XX") << QStringLiteral("PT ");
    return codes;
}

// One field: the languages whose value differs from the default, and the default every other
// code gets.
template <typename T>
void expectField(const char* field, std::function<T(const LanguageTraits&)> get, const std::map<QString, T>& special,
                 const T& otherwise)
{
    for (const QString& code : everyCode()) {
        // The table is searched by code, not the other way round, so its keys must be spelt as
        // everyCode() gives them. A code without a row is still checked: SE has none for
        // manualFile, so it must get the WW manual.
        const auto it = special.find(code);
        const T expected = it == special.end() ? otherwise : it->second;
        // Comparing inside EXPECT_TRUE needs only operator== of T; the message names the field and
        // the code, because the loop runs through many of them.
        EXPECT_TRUE(get(traitsFor(code)) == expected) << field << " of \"" << code.toStdString() << '"';
    }
}

const QString EN = QStringLiteral("EN"), TW = QStringLiteral("TW"), CN = QStringLiteral("CN"), JP = QStringLiteral("JP"),
              RU = QStringLiteral("RU"), FR = QStringLiteral("FR"), DE = QStringLiteral("DE"), IT = QStringLiteral("IT"),
              ES = QStringLiteral("ES"), CZ = QStringLiteral("CZ"), DK = QStringLiteral("DK"), GR = QStringLiteral("GR"),
              FI = QStringLiteral("FI"), HR = QStringLiteral("HR"), HU = QStringLiteral("HU"),
              NL_BE = QStringLiteral("NL_BE"), NO = QStringLiteral("NO"), PL = QStringLiteral("PL"),
              PT = QStringLiteral("PT"), RO = QStringLiteral("RO"), SL = QStringLiteral("SL"), SE = QStringLiteral("SE");

} // namespace

TEST(LanguageTraits, DocumentsAndTheZoneListNumber)
{
    // The %1 is filled with the code, so DE expects a name ending in "(DE).pdf"; languages without
    // a row expect "(WW).pdf".
    const QString manual = QStringLiteral("HVQ-540L_A1_Manual_v1.40(%1).pdf");
    expectField<QString>("manualFile", &LanguageTraits::manualFile,
                         {{DE, manual.arg(DE)}, {FR, manual.arg(FR)}, {ES, manual.arg(ES)}, {IT, manual.arg(IT)},
                          {PT, manual.arg(PT)}},
                         manual.arg(QStringLiteral("WW")));
    const QString di = QStringLiteral("HVQ-540L_A1_QIG_v1.30(DI)_130X183.pdf");
    // The names are compared exactly: the EN name has a small x in 130x183, the two others a
    // capital X.
    expectField<QString>("quickGuideFile", &LanguageTraits::quickGuideFile,
                         {{EN, QStringLiteral("HVQ-540L_A1_QIG_v1.10(EN)_130x183.pdf")}, {PT, di}, {RU, di}, {JP, di},
                          {TW, di}, {CN, di}},
                         QStringLiteral("HVQ-540L_A1_QIG_v1.10(EU)_130X183.pdf"));
    expectField<int>("zoneListLanguage", &LanguageTraits::zoneListLanguage,
                     {{PT, 16}, {RU, 19}, {ES, 5}, {TW, 23}, {CN, 22}}, 4);
}

TEST(LanguageTraits, PageNudges)
{
    expectField<bool>("ownButtonPlaces", &LanguageTraits::ownButtonPlaces, {{SE, true}}, false);
    // Every code constant above has a row here, so -1 is what unmatched codes such as "pt", "XX"
    // or the empty one must get.
    expectField<int>("noteBoldRun", &LanguageTraits::noteBoldRun,
                     {{EN, 5},  {TW, 3},    {CN, 3}, {ES, 5}, {PT, 5}, {RU, 11}, {SL, 6},  {SE, 4},
                      {RO, 5},  {PL, 6},    {NO, 5}, {NL_BE, 5}, {JP, 3}, {IT, 5}, {HU, 11}, {HR, 9},
                      {GR, 9},  {FR, 10},   {FI, 7}, {DK, 7}, {DE, 7}, {CZ, 8}},
                     -1);
    expectField<bool>("welcomeBoldsModelOnly", &LanguageTraits::welcomeBoldsModelOnly, {{PT, true}}, false);
    expectField<bool>("installTipMeasuresUnquoted", &LanguageTraits::installTipMeasuresUnquoted,
                      {{EN, true}, {TW, true}, {CN, true}, {RU, true}, {ES, true}, {PT, true}}, false);
    expectField<int>("installTipRaise", &LanguageTraits::installTipRaise, {{PT, 1}}, 0);
    // An empty optional is the default, which keeps "no position of its own" apart from a position
    // of 0.
    expectField<std::optional<int>>("searchTipX", &LanguageTraits::searchTipX,
                                    {{EN, 680}, {TW, 670}, {CN, 670}, {RU, 685}, {PT, 685}, {ES, 685}}, std::nullopt);
    expectField<QSize>("setPasswordNoteMargin", &LanguageTraits::setPasswordNoteMargin,
                       {{PT, {50, 33}}, {RU, {168, 17}}, {ES, {142, 17}}, {CN, {60, 15}}, {TW, {60, 15}}}, {105, 15});
    // The 0 for RU is a value in its own right and differs from the default 17, so it needs its
    // row.
    expectField<int>("confirmPasswordNoteInset", &LanguageTraits::confirmPasswordNoteInset,
                     {{PT, 30}, {ES, 30}, {RU, 0}, {CN, 13}, {TW, 13}}, 17);
    expectField<int>("diskTitleSize", &LanguageTraits::diskTitleSize, {{PT, 26}, {RU, 26}, {HU, 26}, {GR, 24}, {PL, 24}},
                     30);
    using Places = std::optional<std::pair<QPoint, QPoint>>;
    // The two points are turned into a pair, so that the rows can be written as plain values and
    // compared with ==.
    expectField<Places>(
        "diskMessagePlaces",
        [](const LanguageTraits& t) -> Places {
            // The optional must be tested before the arrow below reads it; reading an empty one is
            // undefined.
            if (!t.diskMessagePlaces)
                return std::nullopt;
            // The order is checking, then progress, and the rows follow it: TW expects checking at
            // (5, 20) and progress at (30, 20).
            return std::pair{t.diskMessagePlaces->checking, t.diskMessagePlaces->progress};
        },
        {{PT, std::pair{QPoint(0, 15), QPoint(50, 15)}},
         {RU, std::pair{QPoint(0, 5), QPoint(50, 15)}},
         {TW, std::pair{QPoint(5, 20), QPoint(30, 20)}},
         {CN, std::pair{QPoint(-5, 20), QPoint(40, 20)}},
         {ES, std::pair{QPoint(-15, 15), QPoint(0, 15)}}},
        std::nullopt);
    expectField<bool>("summaryFinishBeforeBangIsWord", &LanguageTraits::summaryFinishBeforeBangIsWord, {{TW, true}},
                      false);
}

TEST(LanguageTraits, DialogNudges)
{
    expectField<bool>("resetWordBeforeT", &LanguageTraits::resetWordBeforeT, {{EN, true}}, false);
    expectField<std::optional<std::pair<int, int>>>("resetButtonXAndWidth", &LanguageTraits::resetButtonXAndWidth,
                                                    {{ES, std::pair{168, 234}}, {RU, std::pair{193, 184}}},
                                                    std::nullopt);
    expectField<bool>("macTextLowered", &LanguageTraits::macTextLowered,
                      {{EN, true}, {RU, true}, {CN, true}, {TW, true}}, false);

    using Led = std::tuple<int, int, int, int, int, std::optional<int>, int>;
    const auto led = [](const LanguageTraits& t) {
        // The tuple fixes the order of the seven numbers in each row. PT's {30, 20, 30, 7, 56,
        // 278, 5} thus means paragraph4Gap 7, titleY 278 and tipInset 5.
        const LedHelpLayout& l = t.ledHelp;
        return Led{l.paragraph1ExtraHeight, l.paragraph2ExtraHeight, l.paragraph3RightInset, l.paragraph4Gap,
                   l.paragraph4Margin, l.titleY, l.tipInset};
    };
    // A row repeats all seven values even where one differs: CZ departs from the default only in
    // the second, 22 instead of 20.
    expectField<Led>("ledHelp", led,
                     {{NO, {40, 20, 30, 20, 56, std::nullopt, 0}},
                      {CZ, {30, 22, 30, 20, 56, std::nullopt, 5}},
                      {DK, {30, 25, 25, 20, 56, std::nullopt, 0}},
                      {PT, {30, 20, 30, 7, 56, 278, 5}},
                      {ES, {30, 20, 30, 7, 56, 278, 5}},
                      {RU, {30, 20, 30, 7, 56, 278, 5}},
                      {TW, {30, 20, 30, 7, 36, std::nullopt, 0}},
                      {CN, {30, 20, 30, 7, 36, std::nullopt, 5}},
                      {PL, {30, 20, 30, 20, 86, std::nullopt, 0}}},
                     {30, 20, 30, 20, 56, std::nullopt, 5});
}

TEST(LanguageTraits, TableHeaderTitleOffsets)
{
    const HeaderTitleOffsets nine{9, 9, 9};
    std::map<QString, HeaderTitleOffsets> camera, list;
    // Every real language starts with a row of nines, so the defaults given to expectField below
    // apply only to the extra codes of everyCode(), such as "XX".
    for (const QString& code : HMLocalization::languageCodes()) {
        camera[code] = nine;
        list[code] = nine;
    }
    // Chinese and Japanese titles are centred by their own face's measures (one baseline).
    const HeaderTitleOffsets centred{.centred = true};
    // This must follow the loop, which would otherwise write the nines over it.
    camera[TW] = camera[CN] = camera[JP] = centred;
    // Only the list table makes an exception of ES, and only for its last offset; in the camera
    // table ES keeps 9, 9, 9.
    list[ES] = {9, 9, 0};
    list[TW] = list[CN] = list[JP] = centred;
    expectField<HeaderTitleOffsets>("cameraHeaderTitle", &LanguageTraits::cameraHeaderTitle, camera, {2, 2, 2});
    expectField<HeaderTitleOffsets>("listHeaderTitle", &LanguageTraits::listHeaderTitle, list, {8, 3, 3});
    expectField<HeaderTitleOffsets>("diskHeaderTitle", &LanguageTraits::diskHeaderTitle,
                                    {{PT, {7, 7, 7}}, {EN, {7, 7, 7}}}, {2, 2, 2});

    // Column 1, columns 2 and 3, every other column.
    const HeaderTitleOffsets offsets{9, 3, 0};
    // With offsets 9, 3 and 0, identifier 1 gives 9, identifiers 2 and 3 give 3, and 0, 4 and 5
    // fall to the last offset, 0.
    const int expected[] = {0, 9, 3, 3, 0, 0};
    for (int identifier = 0; identifier < 6; ++identifier)
        EXPECT_EQ(offsets.at(identifier), expected[identifier]) << identifier;
}

TEST(QuoteWord, QuotesEveryLiteralMatchWhateverItsCase)
{
    using Places = QList<QuotedText::Place>;
    // Places count in the quoted text, not in the source: {8, 9, 14} is the opening mark, the
    // first letter of the word, and the position just past the closing mark. A match takes the
    // spelling of the word, so "next" becomes "Next". A match followed by one of the notBefore
    // characters is left as it stands, unquoted and in its own case.
    const struct {
        const char* name;
        QString text;
        QString word;
        QString notBefore;
        QString quoted;
        Places places;
    } cases[] = {
        {"every case, as the word is spelt", "next, Next, NEXT", "Next", {}, "\"Next\", \"Next\", \"Next\"",
         {{0, 1, 6}, {8, 9, 14}, {16, 17, 22}}},
        {"pattern characters are text", "Press (.*) or a.b", "(.*)", {}, "Press \"(.*)\" or a.b", {{6, 7, 12}}},
        {"a dot matches only a dot", "abc a.c", "a.c", {}, "abc \"a.c\"", {{4, 5, 9}}},
        {"no word", "Press Next", "", {}, "Press Next", {}},
        {"word missing", "Press Go", "Next", {}, "Press Go", {}},
        {"not before the given marks", "Done! done. done\uFF01 done", "Done", "!\uFF01",
         "Done! \"Done\". done\uFF01 \"Done\"", {{6, 7, 12}, {20, 21, 26}}},
    };
    for (const auto& c : cases) {
        const QuotedText out = quoteWord(c.text, c.word, c.notBefore);
        EXPECT_EQ(out.text, c.quoted) << c.name;
        EXPECT_EQ(out.places, c.places) << c.name;
    }
}

// Each page's sentence in each language file: its button word between straight double
// quotation marks, in every language.
TEST(QuoteWord, EveryLanguageFileQuotesItsButtonWords)
{
    // Summary_Text1 appears twice because it names two buttons, and each word is quoted in a
    // separate call on the unquoted sentence.
    const std::pair<const char*, const char*> sentences[] = {
        {"SetupHdd_Text1.5", "APP_Next2"},    {"SetupHdd_Text1_RAID", "SetupHdd_HD1"},
        {"SetupSearch_Text1", "APP_Next2"},   {"Install_Text3", "APP_Next2"},
        {"Summary_Text1", "Summary_GOTONVR"}, {"Summary_Text1", "Summary_FINISH"},
    };
    HMLocalization* l = HMLocalization::sharedInstance();
    for (const QString& code : HMLocalization::languageCodes()) {
        // The strings are looked up in the current language, so this must come before both
        // lookups.
        l->setLanguage(code);
        for (const auto& [textKey, wordKey] : sentences) {
            const QString word = l->localizedStringForKey(QString::fromLatin1(wordKey));
            const QString text = l->localizedStringForKey(QString::fromLatin1(textKey));
            const QuotedText out = quoteWord(text, word);
            const std::string where = (code + u' ' + QString::fromLatin1(textKey)).toStdString();
            // Fatal, because places[0] is read next. It also demands that the sentence holds the
            // word exactly once, whatever its case.
            ASSERT_EQ(out.places.size(), 1) << where;
            // The slice runs from the opening mark through the closing one and must hold the word
            // in the button's own spelling.
            EXPECT_EQ(out.text.mid(out.places[0].from, out.places[0].to - out.places[0].from), u'"' + word + u'"') << where;
            // Two characters more means that only the marks were added and nothing else was
            // inserted or dropped.
            EXPECT_EQ(out.text.size(), text.size() + 2) << where;
        }
    }
    // The object is shared by the whole process, so later tests would otherwise see the last
    // language of the loop.
    l->setLanguage(EN);
}
