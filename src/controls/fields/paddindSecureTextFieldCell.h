#pragma once
// A masked entry field whose text always starts 20 in from the left.

#include "controls/fields/paddedEntryField.h"

class paddindSecureTextFieldCell : public paddedEntryField {
    Q_OBJECT
public:
    explicit paddindSecureTextFieldCell(QWidget* parent = nullptr)
        : paddedEntryField(Kind::SecureInset20, parent)
    {
    }
};
