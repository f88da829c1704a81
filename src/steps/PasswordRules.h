#pragma once
// The character and length rules of the password forms, and what a recorder's LANDAP generation
// can carry. Characters are judged by the low byte of each UTF-16 unit; lengths count units.

#include <QString>

namespace PasswordRules {
// The low byte read as a signed number lies in 0..47, 58..64, 91..96 or 123..127: every ASCII
// character but digits and letters; units whose low byte is 0x80 or more pass.
bool checkSpecialCharacters(const QString& text);
bool checkSpaces(const QString& text);

// Set form: the localization key of the first failing rule, or an empty text.
QString setFormMessage(const QString& password, const QString& confirm);
// Set form, password alone (rules on leaving the field): as above without the confirmation rules.
QString setFormPasswordMessage(const QString& password);
// Confirm form: the existing password's rules (empty: passes).
QString confirmFormMessage(const QString& password);
// Confirm form with the change option: the new password and its confirmation.
QString confirmFormNewMessage(const QString& newPassword, const QString& confirm);

// Whether a new password fits the recorder's change request: generation 1.5 derives its key
// from "password:MAC" in 32 bytes (at most 19 bytes of UTF-8); generation 1 has the slot of
// its change body.
bool newPasswordFits(bool generation15, const QString& user, const QString& oldPassword, const QString& newPassword);
} // namespace PasswordRules
