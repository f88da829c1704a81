#pragma once
// The time-zone search field: on its background colour (white unless given), text 20 in from the
// left and centred vertically, lifted by 1, when the field is taller than one line.

#include "controls/fields/paddedEntryField.h"

class paddingFromTextFieldTimeZone : public paddedEntryField {
    Q_OBJECT
public:
    explicit paddingFromTextFieldTimeZone(QWidget* parent = nullptr)
        : paddedEntryField(Kind::TimeZone, parent)
    {
    }
};
