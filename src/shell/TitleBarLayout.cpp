/*
 * Packs the row in one pass from the right: About's left edge is fixed first, and each further
 * button takes its place from the one before it.
 */
#include "shell/TitleBarLayout.h"

TitleBarRow packTitleBarRow(int windowWidth, int minWidth, int closeWidth, const QRect& about, const QSize& aboutFitted,
                            const QList<QSize>& othersFitted)
{
    TitleBarRow row;
    const int bottom = about.y() + about.height(); // the row's common bottom edge
    const int aboutX = windowWidth - aboutFitted.width() - minWidth - closeWidth;
    row.about = QRect(aboutX, bottom - aboutFitted.height(), aboutFitted.width(), aboutFitted.height());
    int leftEdge = aboutX;
    for (const QSize& fitted : othersFitted) {
        // A fitted width of 95 gives a button 80 wide; with leftEdge at 500 it starts at 420.
        const int width = fitted.width() - kTitleBarTrim;
        const int x = leftEdge - width;
        row.others << QRect(x, bottom - fitted.height(), width, fitted.height());
        leftEdge = x;
    }
    return row;
}
