/*
 * Draws frame and text through the style, as a stock label does, but in a shifted contents
 * rectangle.
 */
#include "controls/fields/macAddressTextFieldCell.h"

#include <QPainter>
#include <QStyle>

macAddressTextFieldCell::macAddressTextFieldCell(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void macAddressTextFieldCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    // The top edge moves up 5 and the bottom edge 10: an area from 0 to 30 becomes -5 to 20, 25
    // high.
    const QRect area = contentsRect().adjusted(0, -5, 0, -10);
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&p, area, flags, palette(), isEnabled(), text(), foregroundRole());
}
