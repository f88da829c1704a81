/*
 * Draws the selector's face, title and focus frame itself, while clicking, toggling and keyboard
 * handling stay with QPushButton.
 */
#include "controls/selectors/timezoneSelectButtonCell.h"

#include "controls/base/Fonts.h"
#include "controls/base/PaletteLists.h"
#include "controls/base/selectorCellDrawing.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

timezoneSelectButtonCell::timezoneSelectButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    // Makes a click flip the checked state; paintEvent does not look at that state, so the button
    // looks the same either way.
    setCheckable(true);
}

void timezoneSelectButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    SelectorCell::drawFace(p, size(), QStringLiteral("selectxxx.png"));
    SelectorCell::drawTitle(p, size(), SelectorCell::readableButtonText(text()),
                            {pixelFont(QStringLiteral("Verdana"), 15), Palette::timeZoneTitle(), Qt::AlignLeft, 25});
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame stops short of the arrow square: at 240 by 32 it ends at x 207.
        focus.rect = rect().adjusted(2, 2, -height(), -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
