/*
 * Replaces QLabel's painting completely, so the label's own font, alignment and palette have no
 * effect on screen.
 */
#include "controls/fields/stepTextFieldCell.h"

#include "controls/base/Fonts.h"
#include "controls/base/Palette.h"

#include <QPainter>

stepTextFieldCell::stepTextFieldCell(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void stepTextFieldCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Palette::stepLabelFill());
    p.setFont(pixelFont(QStringLiteral("Verdana"), 11));
    p.setPen(Qt::white);
    // Only the origin moves, not the height, so wrapped text also runs out 5 above the bottom
    // edge.
    p.drawText(QRectF(0, -5, width(), height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
}
