#pragma once
// The title bar's help-button row, packed from the right edge leftwards. Pure geometry, in the
// window's coordinates (y grows downwards; the row shares its bottom edge with the About button).

#include <QList>
#include <QRect>
#include <QSize>

struct TitleBarRow {
    QRect about;
    // The buttons left of About, nearest first: Quick Guide, Manual, Support, Troubleshooting.
    QList<QRect> others;
};

// about: About's current frame (only its bottom edge is used); aboutFitted: its size for its
// new title; othersFitted: the fitted sizes of the buttons left of it, nearest first.
// About's left edge lies at windowWidth - its width - minWidth - closeWidth. Each further button
// is 15 narrower than its fitted width and ends where its right neighbour begins.
TitleBarRow packTitleBarRow(int windowWidth, int minWidth, int closeWidth, const QRect& about, const QSize& aboutFitted,
                            const QList<QSize>& othersFitted);

constexpr int kTitleBarTrim = 15;
