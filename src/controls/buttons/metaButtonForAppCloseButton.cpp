/*
 * Asks the style for the label element alone, so neither bevel nor background is drawn.
 */
#include "controls/buttons/metaButtonForAppCloseButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

metaButtonForAppCloseButton::metaButtonForAppCloseButton(QWidget* parent)
    : QPushButton(parent)
{
}

void metaButtonForAppCloseButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    p.drawControl(QStyle::CE_PushButtonLabel, option);
    // The label element does not include the focus frame, so it is drawn separately for keyboard
    // users.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
