/*
 * Lets QLineEdit paint text, cursor and selection first, then lays a rounded outline on top.
 */
#include "controls/fields/userNaneTextField.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/PaletteLists.h"

#include <QPainter>
#include <QPaintEvent>

userNaneTextField::userNaneTextField(QWidget* parent)
    : QLineEdit(parent)
{
}

void userNaneTextField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = CellDrawing::roundedRect(QRectF(event->rect()), 2);
    // A stroke straddles its path, so clipping to that same path cuts off the outer half of the
    // line.
    p.setClipPath(outline);
    p.strokePath(outline, QPen(Palette::userNameBorder(), 1));
}
