#pragma once
// Pictures of pages, dialogs and controls for looking at by eye. They are written only when
// WIZARD_SCREENSHOT_DIR names a folder; without it the tests that only take pictures are skipped,
// and the page tests still grab every picture so that each state is known to draw.
//
// Every picture shows what users see: it is drawn with the program's own fonts, which a test
// that takes pictures sets up as the program does at start-up (useProgramFonts(), or the
// fixture PictureTest), before it builds what it draws. saveScreenshot() fails a picture of a
// test that did not.

#include "controls/base/Fonts.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

// The code of every language file the program ships (resources/lang/<code>.txt), in name order.
inline QStringList languageFileCodes()
{
    QStringList codes = QDir(qEnvironmentVariable("WIZARD_RESOURCES") + QStringLiteral("/lang"))
                            .entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    codes.removeAll(QStringLiteral("keys.txt"));
    for (QString& c : codes)
        c.chop(4);
    return codes;
}

// The languages the pictures are made in: WIZARD_SCREENSHOT_LANGUAGES lists codes (comma or
// space separated), or says "all" for every language file; English and German without it.
inline QStringList screenshotLanguages()
{
    const QString asked = qEnvironmentVariable("WIZARD_SCREENSHOT_LANGUAGES").trimmed();
    if (asked.isEmpty())
        return {QStringLiteral("EN"), QStringLiteral("DE")};
    if (asked.compare(QStringLiteral("all"), Qt::CaseInsensitive) == 0)
        return languageFileCodes();
    QStringList codes = asked.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    for (QString& c : codes)
        c = c.toUpper();
    return codes;
}

// The folder the pictures go into, made ready, or empty when no pictures are wanted.
inline QString screenshotFolder()
{
    const QString dir = qEnvironmentVariable("WIZARD_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

// The test that last set up the program's fonts.
inline const ::testing::TestInfo*& programFontsTest()
{
    static const ::testing::TestInfo* test = nullptr;
    return test;
}

// The fonts the program installs at start-up: the stand-ins of the families the drawing names and
// the active language's CJK face, which follows every change of language from then on.
inline void useProgramFonts()
{
    installFontSubstitutions();
    programFontsTest() = ::testing::UnitTest::GetInstance()->current_test_info();
}

// A test fixture whose pictures are drawn with the program's fonts (Base: a gtest fixture).
template <typename Base = ::testing::Test>
class PictureTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        useProgramFonts();
    }
};

// A test that only takes pictures: skipped unless WIZARD_SCREENSHOT_DIR names a folder, which
// `dir` then holds (made ready).
class ScreenshotTest : public PictureTest<> {
protected:
    void SetUp() override
    {
        dir = screenshotFolder();
        if (dir.isEmpty())
            GTEST_SKIP() << "set WIZARD_SCREENSHOT_DIR to write the pictures";
        PictureTest::SetUp();
    }

    QString dir;
};

// Writes the picture as <name>.png into the folder, if pictures are wanted. A picture of a test
// that did not set up the program's fonts is a failure, whether it is written or not.
inline void saveScreenshot(const QImage& image, const QString& name)
{
    EXPECT_EQ(programFontsTest(), ::testing::UnitTest::GetInstance()->current_test_info())
        << name.toStdString() << ": drawn without the program's fonts (useProgramFonts)";
    const QString dir = screenshotFolder();
    if (!dir.isEmpty())
        EXPECT_TRUE(image.save(QDir(dir).filePath(name + QStringLiteral(".png")))) << name.toStdString();
}

// Grabs the widget, checks that it drew, and writes the picture as <name>.png if pictures are
// wanted.
inline void saveScreenshot(QWidget* w, const QString& name)
{
    const QImage image = w->grab().toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    saveScreenshot(image, name);
}
