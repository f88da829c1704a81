#pragma once
// Pictures of pages, dialogs and controls for looking at by eye. They are written only when
// WIZARD_SCREENSHOT_DIR names a folder; without it the tests that only take pictures are skipped,
// and the page tests still grab every picture so that each state is known to draw.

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

// The same for the tests that only take pictures: the font substitutions the program installs at
// start-up are installed too, so that text looks as it does in the program.
inline QString screenshotFolderWithFonts()
{
    const QString dir = screenshotFolder();
    if (!dir.isEmpty())
        installFontSubstitutions();
    return dir;
}

// A test that only takes pictures: skipped unless WIZARD_SCREENSHOT_DIR names a folder, which
// `dir` then holds (made ready, fonts installed).
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = screenshotFolderWithFonts();
        if (dir.isEmpty())
            GTEST_SKIP() << "set WIZARD_SCREENSHOT_DIR to write the pictures";
    }

    QString dir;
};

// Writes the picture as <name>.png into the folder, if pictures are wanted.
inline void saveScreenshot(const QImage& image, const QString& name)
{
    const QString dir = screenshotFolder();
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Grabs the widget, checks that it drew, and writes the picture as <name>.png if pictures are
// wanted.
inline void saveScreenshot(QWidget* w, const QString& name)
{
    const QImage image = w->grab().toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    saveScreenshot(image, name);
}
