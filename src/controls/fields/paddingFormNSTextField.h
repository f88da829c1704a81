#pragma once
// A masked entry field whose text sits 3 in from the left, centred vertically when the field is
// taller than one line.

#include "controls/fields/paddedEntryField.h"

class paddingFormNSTextField : public paddedEntryField {
    Q_OBJECT
public:
    explicit paddingFormNSTextField(QWidget* parent = nullptr)
        : paddedEntryField(Kind::Plain3, parent)
    {
    }
};
