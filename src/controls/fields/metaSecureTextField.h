#pragma once
// A masked entry field on a white ground.

#include "controls/fields/metaTextField.h"

class metaSecureTextField : public metaTextField {
    Q_OBJECT
public:
    explicit metaSecureTextField(QWidget* parent = nullptr);
};
