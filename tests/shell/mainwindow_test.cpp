/*
 * Shows the main window, grabs its picture and checks the size and, within a small tolerance, the
 * background colour near the lower right corner.
 */
#include "shell/MainWindow.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(MainWindow, RendersItsBackground)
{
    MainWindow window;
    window.show();
    const QImage image = window.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window.size());
    const QColor c = image.pixelColor(image.width() - 5, image.height() - 5);
    EXPECT_NEAR(c.red(), 235, 3);
    EXPECT_NEAR(c.green(), 238, 3);
    EXPECT_NEAR(c.blue(), 242, 3);
}
