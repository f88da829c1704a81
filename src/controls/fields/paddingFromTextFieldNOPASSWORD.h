#pragma once
// A plain entry field on its background colour (white unless given), text 10 in from the left
// and centred vertically, lifted by 1, when the field is taller than one line.

#include "controls/fields/paddedEntryField.h"

class paddingFromTextFieldNOPASSWORD : public paddedEntryField {
    Q_OBJECT
public:
    explicit paddingFromTextFieldNOPASSWORD(QWidget* parent = nullptr)
        : paddedEntryField(Kind::NoPassword, parent)
    {
    }
};
