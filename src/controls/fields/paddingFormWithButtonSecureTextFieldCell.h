#pragma once
// The existing-password field: masked, on its background colour (white unless given), text 10 in
// from the left with 30 kept free at the right, centred vertically, and a grey rounded border
// (radius 2; 2 wide when the field has a frame, else 1; only the inner half shows) that turns
// red while the error mark is set. Setting the mark does not redraw; the owner asks for that.

#include "controls/fields/paddedEntryField.h"

class paddingFormWithButtonSecureTextFieldCell : public paddedEntryField {
    Q_OBJECT
public:
    explicit paddingFormWithButtonSecureTextFieldCell(QWidget* parent = nullptr);

    bool errorHappened() const { return m_errorHappened; }
    void setErrorHappened(bool error) { m_errorHappened = error; }

protected:
    void drawOver(QPainter& painter) override;

private:
    bool m_errorHappened = false;
};
