#pragma once
// The character and length rules of the password forms, and what a recorder's LANDAP generation
// can carry. Characters are judged by the low byte of each UTF-16 unit; lengths count units.
// Every refusal names the limits its message states, so a form always shows the rule it applied.

#include "device/LandapLimits.h"

#include <QList>
#include <QString>

namespace PasswordRules {
// Lengths in UTF-16 units: the set form asks for 6 to 31, the confirm form takes 2 to 31.
inline constexpr int kSetFormMinLength = 6;
inline constexpr int kConfirmFormMinLength = 2;
inline constexpr int kMaxLength = 31;
// UTF-8 bytes a new password may have, by LANDAP generation (device/LandapLimits.h).
inline constexpr int kGeneration15PasswordBytes = LandapLimits::kGeneration15PasswordBytes;
inline constexpr int kGeneration1SlotBytes = LandapLimits::kGeneration1SlotBytes;

// A form's refusal: the localization key of its message and the numbers that message states
// (its "%d" placeholders, in order). An empty key: the text passes.
struct Refusal {
    QString key;
    QList<int> limits;
    bool passes() const { return key.isEmpty(); }
    bool operator==(const Refusal&) const = default;
};
// The message as the form shows it: the key's language text with the limits filled in.
QString refusalText(const Refusal& refusal);

// The low byte read as a signed number lies in 0..47, 58..64, 91..96 or 123..127: every ASCII
// character but digits and letters; units whose low byte is 0x80 or more pass.
bool checkSpecialCharacters(const QString& text);
bool checkSpaces(const QString& text);

// Set form: the first failing rule.
Refusal setFormMessage(const QString& password, const QString& confirm);
// Set form, password alone (rules on leaving the field): as above without the confirmation rules.
Refusal setFormPasswordMessage(const QString& password);
// Confirm form: the existing password's rules.
Refusal confirmFormMessage(const QString& password);
// Confirm form with the change option: the new password and its confirmation.
Refusal confirmFormNewMessage(const QString& newPassword, const QString& confirm);

// Whether a new password fits the recorder's change request (generation 1.5: at most 19 bytes
// of UTF-8; generation 1: every text within its slot); when not, the byte limit it broke.
Refusal newPasswordFits(bool generation15, const QString& user, const QString& oldPassword, const QString& newPassword);
} // namespace PasswordRules
