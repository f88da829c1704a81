#pragma once
// Pictures of dialogs for looking at by eye, written only when WIZARD_SCREENSHOT_DIR names a
// folder.

#include "controls/Fonts.h"
#include "dialogs/DiagWindowController.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

// The folder to write into, made ready, or empty when no pictures are wanted.
inline QString dialogScreenshotFolder()
{
    const QString dir = qEnvironmentVariable("WIZARD_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return dir;
    QDir().mkpath(dir);
    installFontSubstitutions();
    return dir;
}

inline void shoot(DiagWindowController& dialog, const QString& file)
{
    dialog.loadWindow();
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(file));
    dialog.hide();
}
