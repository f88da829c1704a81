#pragma once
// What depends on the interface language besides its texts: the documents opened from the menu,
// the recorder's number for the zone list, and the nudges that make each language's longer or
// shorter words fit (sizes and offsets in pixels). One row per language code in LanguageTraits.cpp;
// a row names only what differs from the defaults below, and any code without a row (the match
// is exact and case-sensitive) gets the defaults.

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

// How far a table header's title sits below the section's top, by column identifier: column 1,
// columns 2 and 3, and every other column. Centred: every title's line is centred in the section
// by the measures of the face that draws the language's titles (its CJK face), whatever the
// column, so that all titles share one baseline.
struct HeaderTitleOffsets {
    int first = 0;
    int middle = 0;
    int other = 0;
    bool centred = false;

    int at(int identifier) const
    {
        if (identifier == 1)
            return first;
        return (identifier == 2 || identifier == 3) ? middle : other;
    }
    bool operator==(const HeaderTitleOffsets&) const = default;
};

// Where the disk step's message field goes (origin at the page's bottom-left corner): while the
// disks are checked, and on each progress poll.
struct DiskMessagePlaces {
    QPoint checking;
    QPoint progress;
};

// The LED help dialog's paragraph layout (bottom-left frames).
struct LedHelpLayout {
    int paragraph1ExtraHeight = 30;
    int paragraph2ExtraHeight = 20;
    int paragraph3RightInset = 30; // paragraph 3 is the subtitle's width less this
    int paragraph4Gap = 20;        // below paragraph 3
    int paragraph4Margin = 56;     // added to paragraph 4's measured width
    std::optional<int> titleY;     // the title's y, when the language moves it
    int tipInset = 5;              // the tip mark sits this far left of paragraph 4's right edge
};

// How a language chooses the form of a counted word by the number (the plural categories of
// whole numbers: "one", "few", "many", "two", "other").
enum class PluralRule {
    Other,        // one form for every number (Chinese, Japanese)
    OneOther,     // one: 1
    ZeroOneOther, // one: 0 and 1 (French)
    Slavic,       // one: ends in 1 but not 11; few: ends in 2-4 but not 12-14; many: the rest
    Czech,        // one: 1; few: 2-4; other
    Polish,       // one: 1; few: ends in 2-4 but not 12-14; many: the rest
    Slovenian,    // one: ends in 01; two: ends in 02; few: ends in 03-04; other
    Romanian,     // one: 1; few: 0 and ends in 01-19 (but not 1); other ("de" before the noun)
};

// A text with a word quoted, and where each quoted occurrence sits in it: the opening quotation
// mark, the word, and the end of the closing mark.
struct QuotedText {
    struct Place {
        qsizetype from = 0;
        qsizetype word = 0;
        qsizetype to = 0;
        bool operator==(const Place&) const = default;
    };
    QString text;
    QList<Place> places;
};

// Every case-insensitive occurrence of the word in the text (found literally, never read as a
// pattern) becomes the word as given, between straight double quotation marks ("Next"), except
// one directly followed by a character of notBefore. An empty word leaves the text as it is.
QuotedText quoteWord(const QString& text, const QString& word, QStringView notBefore = {});

// The category of a count under a rule: "one", "two", "few", "many" or "other".
QString pluralCategory(PluralRule rule, long long count);

struct LanguageTraits {
    // The face that draws Han characters, kana and the full-width punctuation, in the wizard's
    // texts and in the documents: each CJK language has its own glyph shapes and punctuation
    // places (Japanese, Traditional and Simplified Chinese differ in about a third of the
    // characters shown). Languages without CJK text take the Simplified face for the few CJK
    // words they show (the language list).
    QString cjkFamily = QStringLiteral("Noto Sans CJK SC");

    // Counted texts take the form of the count's category under this rule (HMLocalization).
    PluralRule plural = PluralRule::OneOther;

    // Documents in the resources' docs folder.
    QString manualFile = QStringLiteral("HVQ-540L_A1_Manual_v1.40(WW).pdf");
    QString quickGuideFile = QStringLiteral("HVQ-540L_A1_QIG_v1.10(EU)_130X183.pdf");

    // The recorder's language number for /config/timezonelist.
    int zoneListLanguage = 4;

    // Back and Next (and the disk step's Skip) take places of their own, further apart.
    bool ownButtonPlaces = false;

    // Welcome page: the note's bold run after the red mark (-1: none, and no Verdana), and
    // whether the bold phrase of the welcome text is the model in brackets alone (otherwise
    // "Zarvo NVR (model)").
    int noteBoldRun = -1;
    bool welcomeBoldsModelOnly = false;

    // Installation page: the tip button follows the text measured without its quotes, raised
    // by this many pixels.
    bool installTipMeasuresUnquoted = false;
    int installTipRaise = 0;

    // Search step: the x of the second tip button (none: it stays where the page put it).
    std::optional<int> searchTipX;

    // Password steps: the error note's widening (set: width and height added to the measured
    // text; confirm: the inset on either side).
    QSize setPasswordNoteMargin{105, 15};
    int confirmPasswordNoteInset = 17;

    // Disk step: the title's size and the message field's places (none: the field stays).
    int diskTitleSize = 30;
    std::optional<DiskMessagePlaces> diskMessagePlaces;

    // Summary: "Finish" right before an exclamation mark is the sentence's own word, not the
    // button's name.
    bool summaryFinishBeforeBangIsWord = false;

    // Reset dialog: the button's word is matched only before " t"; the Restart button's x and
    // width when the language sets them.
    bool resetWordBeforeT = false;
    std::optional<std::pair<int, int>> resetButtonXAndWidth;

    // MAC address dialog: the first text sits at its lower place.
    bool macTextLowered = false;

    LedHelpLayout ledHelp;

    // Title offsets of the camera, disk and recorder tables' headers.
    HeaderTitleOffsets cameraHeaderTitle{2, 2, 2};
    HeaderTitleOffsets diskHeaderTitle{2, 2, 2};
    HeaderTitleOffsets listHeaderTitle{8, 3, 3};
};

// The row of a language code, or the defaults for a code without one.
const LanguageTraits& traitsFor(const QString& code);
