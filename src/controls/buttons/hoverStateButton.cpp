/*
 * Keeps the hover state in the widget's own font: pointer entry sets its underline flag and exit
 * clears it.
 */
#include "controls/buttons/hoverStateButton.h"

hoverStateButton::hoverStateButton(QWidget* parent)
    : QPushButton(parent)
{
    setAttribute(Qt::WA_Hover);
}

void hoverStateButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
}

void hoverStateButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
}
