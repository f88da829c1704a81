/*
 * Fills the exposed part with red before the stock line edit paints over it.
 */
#include "controls/fields/metaAddCameraPasswordTextField.h"

#include "controls/base/Palette.h"

#include <QPainter>
#include <QPaintEvent>

metaAddCameraPasswordTextField::metaAddCameraPasswordTextField(QWidget* parent)
    : QLineEdit(parent)
{
}

void metaAddCameraPasswordTextField::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QLineEdit opens its own; a widget takes one
        // active painter at a time.
        QPainter p(this);
        p.fillRect(event->rect(), Palette::standardRed());
    }
    QLineEdit::paintEvent(event);
}
