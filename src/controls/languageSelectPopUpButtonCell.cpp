/*
 * Replaces only the combo box's painting: face, then title, then focus frame, each over the last.
 * The popup list and input handling stay QComboBox's.
 */
#include "controls/languageSelectPopUpButtonCell.h"

#include "controls/Fonts.h"
#include "controls/selectorCellDrawing.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

languageSelectPopUpButtonCell::languageSelectPopUpButtonCell(QWidget* parent)
    : QComboBox(parent)
{
}

void languageSelectPopUpButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    SelectorCell::drawFace(p, size(), QStringLiteral("select.png"));
    SelectorCell::drawTitle(p, size(), currentText(),
                            {pixelFont(QStringLiteral("Verdana"), 14), Qt::black, Qt::AlignHCenter, 0});
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Stops one height short of the right end, leaving the arrow square out: 200 by 30 gives a
        // frame 168 wide and 26 high.
        focus.rect = rect().adjusted(2, 2, -height(), -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
