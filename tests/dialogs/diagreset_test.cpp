// The reset instructions' body: the reset word quoted where it matches (no line ends between a
// quotation mark and the word), the first exact occurrence styled, the word always taken
// literally, outside text never read as markup.

#include "dialogs/DiagReset.h"

#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace dialogs_diagreset_test {

namespace {

const QString kStyle = QStringLiteral(
    "<span style=\"font-family:'Verdana'; font-weight:bold; font-size:13px; color:#5C5C5C;\">");

QString styled(const QString& before, const QString& word, const QString& after)
{
    return before + kStyle + word + QStringLiteral("</span>") + after;
}

struct Case {
    const char* name;
    const char* language;
    QString text8, text9, word;
    QString expected;
    bool rich;
};

class ResetBody : public ::testing::TestWithParam<Case> {};

TEST_P(ResetBody, QuotesAndStylesTheWord)
{
    const Case& c = GetParam();
    const DiagReset::Body body = DiagReset::resetBody(c.text8, c.text9, c.word, QString::fromLatin1(c.language));
    EXPECT_EQ(body.text, c.expected);
    EXPECT_EQ(body.rich, c.rich);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResetBody,
    ::testing::Values(
        // English: only a word followed by " t" is quoted, whatever its case.
        Case{"EnglishBeforeT", "EN", "Hold the reset button, then ", "RESET to defaults.", "Reset",
             styled("Hold the reset button, then &quot;\u00A0", "Reset", "\u00A0&quot; to defaults."), true},
        // No " t" after it: nothing quoted, the exact word is styled as it stands.
        Case{"EnglishExactOnly", "EN", "Press Reset", " on the back.", "Reset",
             styled("Press ", "Reset", " on the back."), true},
        // Neither: the plain join with one blank.
        Case{"EnglishNotFound", "EN", "Press reset", "on the back.", "Reset", "Press reset on the back.", false},
        // Other languages quote every occurrence; only the first exact one is styled.
        Case{"GermanEvery", "DE", "reset drücken,", " dann RESET.", "Reset",
             styled("&quot;\u00A0", "Reset", "\u00A0&quot; drücken, dann &quot;\u00A0Reset\u00A0&quot;."), true},
        // A missing key: the word is the key text, not found, plain join.
        Case{"MissingKey", "FR", "Appuyez sur", "le bouton.", "APP_Reset", "Appuyez sur le bouton.", false},
        // Characters that would mean something in a pattern are matched literally.
        Case{"WordIsNoPattern", "DE", "Taste (R+) halten,", " dann .* los.", "(R+)",
             styled("Taste &quot;\u00A0", "(R+)", "\u00A0&quot; halten, dann .* los."), true},
        Case{"PatternWordAbsent", "DE", "Taste R halten", "RR", ".*", "Taste R halten RR", false},
        // Outside text is escaped, never taken as markup.
        Case{"MarkupEscaped", "DE", "<b>Reset</b>", "<img src=x>", "Reset",
             styled("&lt;b&gt;&quot;\u00A0", "Reset", "\u00A0&quot;&lt;/b&gt;&lt;img src=x&gt;"), true},
        Case{"EmptyWord", "EN", "a", "b", "", "a b", false}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace

} // namespace dialogs_diagreset_test
