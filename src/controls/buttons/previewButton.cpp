#include "controls/buttons/previewButton.h"

#include <QPainter>

previewButton::previewButton(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void previewButton::paintEvent(QPaintEvent*)
{
    // Nothing of the face, title or picture; a keyboard user still needs to see where focus is.
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5));
}
