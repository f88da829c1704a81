/*
 * Writes small language files into a temporary resources folder and checks what HMLocalization
 * makes of them: which lines become entries, what a change of language replaces and which codes
 * may open a file. The fixture points the process-wide Resources at its folder before each of its
 * tests. A test then writes its files before it calls setLanguage, and reads the result through
 * lookups, which give back the key itself when the table has no entry for it.
 */
#include "lang/HMLocalization.h"

#include "platform/Resources.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A resources folder of its own for each test, holding the language files it writes.
class HMLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lang")));
        Resources::setDir(dir.path());
    }
    // The resources folder is static state, so it is reset here, before the dir member is
    // destroyed and removes the folder from disk.
    void TearDown() override { Resources::setDir({}); }

    // The file is closed when f goes out of scope, so its bytes are on disk once this returns. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(QStringLiteral("lang/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QTemporaryDir dir;
    HMLocalization loc;
};

TEST_F(HMLocalizationTest, ParsesEntryLinesAsTheFileFormatSays)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* lookup;
        const char* expected; // nullptr: the lookup returns its key
        int direction;        // direction afterwards (as returned, 1 when unset)
    };
    // Quotes are taken in order: the first pair encloses the key, the next pair the value. In "K"
    // = "say "hi" now"; the fourth quote ends the value at "say ". With a lone carriage return, A
    // and B stand on one line, whose first four quotes give A = 1, so B never becomes an entry.
    const Case cases[] = {
        {"plain entry, lower-case lookup", "\"A\" = \"B\";\n", "a", "B", 1},
        {"empty value is a text, not the key", "\"Empty\" = \"\";\n", "Empty", "", 1},
        {"value keeps its spaces", "\"K\" = \"  two  words \";\n", "k", "  two  words ", 1},
        {"unclosed value runs to the line end", "\"K\" = \"rest of line\n", "K", "rest of line", 1},
        {"unclosed value keeps a carriage return", "\"K\" = \"rest\r\n", "K", "rest\r", 1},
        {"key only is skipped", "\"K\"\n", "K", nullptr, 1},
        {"unquoted value is skipped", "\"K\" = value;\n", "K", nullptr, 1},
        {"blank and quote-less lines are skipped", "\n// heading\nK = V\n", "K", nullptr, 1},
        {"a quote inside a value ends it", "\"K\" = \"say \"hi\" now\";\n", "K", "say ", 1},
        {"backslash-n stays two characters", "\"K\" = \"a\\nb\";\n", "K", "a\\nb", 1},
        {"later duplicate in another case wins", "\"key\" = \"old\";\n\"KEY\" = \"new\";\n", "Key", "new", 1},
        {"text before the first quote is ignored", "x \"K\" y \"V\" z\n", "k", "V", 1},
        {"CRLF lines parse like LF lines", "\"A\" = \"1\";\r\n\"B\" = \"2\";\r\n", "b", "2", 1},
        {"no line feed at the end", "\"A\" = \"1\";", "A", "1", 1},
        {"a carriage return alone does not split", "\"A\" = \"1\";\r\"B\" = \"2\";\n", "B", nullptr, 1},
        {"UTF-8 text", "\"K\" = \"Zurück – 次へ\";\n", "k", "Zurück – 次へ", 1},
        {"direction other than ltr", "\"HMLanguageDirection\" = \"rtl\";\n", "HMLanguageDirection", nullptr, 2},
        {"direction ltr", "\"HMLanguageDirection\" = \"ltr\";\n", "HMLANGUAGEDIRECTION", nullptr, 1},
        {"direction compares exactly", "\"HMLanguageDirection\" = \"LTR\";\n", "HMLanguageDirection", nullptr, 2},
        {"direction key in other case is an entry", "\"hmlanguagedirection\" = \"rtl\";\n", "HMLanguageDirection", "rtl", 1},
        {"undecodable file gives an empty table", "\"K\" = \"\xff\xfe\";\n", "K", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's loc is not used here: it would carry a direction of 2 from one case into
        // the next whose file sets none.
        HMLocalization fresh;
        writeFile(QStringLiteral("EN.txt"), c.file);
        fresh.setLanguage(QStringLiteral("EN"));
        const QString key = QString::fromUtf8(c.lookup);
        // A missed lookup must return the key in the case it was asked in, not in the upper case
        // used for storing.
        EXPECT_EQ(fresh.localizedStringForKey(key), c.expected ? QString::fromUtf8(c.expected) : key);
        EXPECT_EQ(fresh.languageDirection(), c.direction);
        EXPECT_FALSE(fresh.localizedStrings().contains(QStringLiteral("HMLanguageDirection")));
        EXPECT_EQ(fresh.activeLanguage(), QStringLiteral("EN"));
    }
}

TEST_F(HMLocalizationTest, SwitchingReplacesTheWholeTableAndKeepsTheDirection)
{
    // "other" is not "ltr", so the direction becomes 2. FR.txt has no direction entry, which lets
    // the 2 seen after the switch come only from here.
    writeFile(QStringLiteral("EN.txt"), "\"HMLanguageDirection\" = \"other\";\n\"Only_EN\" = \"English\";\n\"Both\" = \"en\";\n");
    writeFile(QStringLiteral("FR.txt"), "\"Both\" = \"fr\";\n");

    // Before the first setLanguage the table is empty and the active language is null, not just
    // empty.
    EXPECT_EQ(loc.localizedStringForKey(QStringLiteral("Both")), QStringLiteral("Both"));
    EXPECT_TRUE(loc.activeLanguage().isNull());

    loc.setLanguage(QStringLiteral("EN"));
    EXPECT_EQ(loc.localizedStringForKey(QStringLiteral("only_en")), QStringLiteral("English"));
    EXPECT_EQ(loc.languageDirection(), 2);

    loc.setLanguage(QStringLiteral("FR"));
    EXPECT_EQ(loc.localizedStringForKey(QStringLiteral("Both")), QStringLiteral("fr"));
    // The English-only key must be gone: entries of the old language do not fill gaps in the new
    // one.
    EXPECT_EQ(loc.localizedStringForKey(QStringLiteral("Only_EN")), QStringLiteral("Only_EN"));
    EXPECT_EQ(loc.languageDirection(), 2) << "a file without a direction entry keeps the old one";

    // The code is still taken as the language, but the French entries must not stay behind, so
    // lookups fall back to their keys.
    loc.setLanguage(QStringLiteral("DE")); // a listed code whose file is missing
    EXPECT_EQ(loc.getLanguage(), QStringLiteral("DE"));
    EXPECT_TRUE(loc.localizedStrings().isEmpty());
    EXPECT_EQ(loc.localizedStringForKey(QStringLiteral("Both")), QStringLiteral("Both"));

    loc.setLanguage(QStringLiteral("EN"));
    EXPECT_EQ(loc.localizedStringForKey(QStringLiteral("Both")), QStringLiteral("en"));
}

TEST_F(HMLocalizationTest, OnlyTheListedCodesNameAFile)
{
    // Files that a code read as a path would reach.
    writeFile(QStringLiteral("XX.txt"), "\"K\" = \"unlisted\";\n");
    writeFile(QStringLiteral("EN.txt"), "\"K\" = \"english\";\n");
    // This file lies beside the lang folder, where lang/../secret.txt would lead if the code were
    // pasted into the path.
    QFile outside(dir.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("\"K\" = \"outside\";\n");
    outside.close();

    for (const char* code : {"XX", "../secret", "EN/../XX", "/etc/passwd", "", "EN ", "EN.txt"}) {
        SCOPED_TRACE(code);
        // English is loaded first so that K has a text to lose: a rejected code must empty the
        // table, not leave "english" in it. "EN " is in the list to show that codes are not
        // trimmed.
        loc.setLanguage(QStringLiteral("EN"));
        loc.setLanguage(QString::fromUtf8(code));
        EXPECT_EQ(loc.activeLanguage(), QString::fromUtf8(code));
        EXPECT_EQ(loc.localizedStringForKey(QStringLiteral("K")), QStringLiteral("K"));
    }

    // Codes name their file in upper case.
    loc.setLanguage(QStringLiteral("en"));
    // Only the file name is put in upper case; the active language is reported as it was passed
    // in.
    EXPECT_EQ(loc.activeLanguage(), QStringLiteral("en"));
    EXPECT_EQ(loc.localizedStringForKey(QStringLiteral("K")), QStringLiteral("english"));
}

TEST(HMLocalization, HasOneSharedInstanceAndTheTwentyTwoCodes)
{
    EXPECT_EQ(HMLocalization::sharedInstance(), HMLocalization::sharedInstance());
    const QStringList& codes = HMLocalization::languageCodes();
    // An ASSERT, because at(15) below would be out of range on a shorter list.
    ASSERT_EQ(codes.size(), 22);
    EXPECT_EQ(codes.first(), QStringLiteral("EN"));
    EXPECT_EQ(codes.at(15), QStringLiteral("NL_BE"));
    EXPECT_EQ(codes.last(), QStringLiteral("SE"));
}

} // namespace
