/*
 * Paints the label's text through the style in a shifted area, while QLabel's alignment, wrapping
 * and enabled state still apply.
 */
#include "controls/fields/warningMessageTextFieldCell.h"

#include <QPainter>
#include <QStyle>

warningMessageTextFieldCell::warningMessageTextFieldCell(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QRect warningMessageTextFieldCell::textArea() const
{
    return QRect(50, 10, width() - 20, height() - 20);
}

void warningMessageTextFieldCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    // drawItemText knows wrapping only as a text flag; without this merge, setWordWrap() would
    // have no effect.
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&p, textArea(), flags, palette(), isEnabled(), text(), foregroundRole());
}
