#pragma once
// The look the dialogs share: a bold title in the wizard's title colour.

#include "controls/Fonts.h"
#include "controls/Palette.h"

#include <QLabel>

inline void styleDialogTitle(QLabel* title)
{
    title->setFont(pixelFont(QStringLiteral("Verdana"), 18, true));
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, Palette::titleBlue());
    title->setPalette(pal);
}
