/*
 * Lays white under the stock line edit drawing, within the exposed rectangle.
 */
#include "controls/fields/metaTextField.h"

#include <QPainter>
#include <QPaintEvent>

metaTextField::metaTextField(QWidget* parent)
    : QLineEdit(parent)
{
}

void metaTextField::paintEvent(QPaintEvent* event)
{
    {
        // Must be destroyed before QLineEdit starts painting the same widget, hence the block.
        QPainter p(this);
        p.fillRect(event->rect(), Qt::white);
    }
    QLineEdit::paintEvent(event);
}
