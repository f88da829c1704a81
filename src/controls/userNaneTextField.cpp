/*
 * Draws a thin rounded border on top of a stock line edit, which paints first so that it cannot
 * cover the border.
 */
#include "controls/userNaneTextField.h"

#include "controls/CellDrawing.h"
#include "controls/PaletteLists.h"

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
    // Clipping to the stroked outline drops the outer half of the line.
    p.setClipPath(outline);
    p.strokePath(outline, QPen(Palette::userNameBorder(), 1));
}
