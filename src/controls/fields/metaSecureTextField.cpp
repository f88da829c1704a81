/*
 * Switches metaTextField to password echo and keeps its painting as it is.
 */
#include "controls/fields/metaSecureTextField.h"

metaSecureTextField::metaSecureTextField(QWidget* parent)
    : metaTextField(parent)
{
    setEchoMode(QLineEdit::Password);
}
