/*
 * Lets the stock label paint itself, then draws the line over it.
 */
#include "controls/tables/underlineTableViewCell.h"

#include "controls/base/Palette.h"

#include <QPainter>

underlineTableViewCell::underlineTableViewCell(QWidget* parent)
    : QLabel(parent)
{
    // Markup in the text is shown literally instead of being detected as rich text.
    setTextFormat(Qt::PlainText);
}

void underlineTableViewCell::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(Palette::underline(), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0, height()), QPointF(width(), height()));
}
