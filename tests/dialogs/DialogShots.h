#pragma once
// Pictures of dialogs for looking at by eye, written only when WIZARD_SCREENSHOT_DIR names a
// folder.

#include "Screenshots.h"
#include "dialogs/DiagWindowController.h"

#include <QString>
#include <gtest/gtest.h>

// The dialogs' picture tests share one suite name.
using Screenshots = ScreenshotTest;

inline void shoot(DiagWindowController& dialog, const QString& file)
{
    dialog.loadWindow();
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(file));
    dialog.hide();
}
