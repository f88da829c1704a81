/*
 * Checks passwords and reports the first rule broken as a Refusal: a text key with the numbers for
 * its placeholders, or an empty one for a pass. Because the first hit returns, the order of the
 * checks decides which message the user sees. refusalText looks the key up and fills in the
 * numbers, so the checks themselves hold no wording.
 */
#include "steps/PasswordRules.h"

#include "controls/base/Localized.h"
#include "device/LandapConfig15.h"
#include "device/LandapMessage.h"
#include "platform/Formatter.h"

#include <QStringList>

namespace PasswordRules {

namespace {
const QString kBothFields = QStringLiteral("SetupSetPwd Msg");
const QString kMismatch = QStringLiteral("SetupSetPwd Msg2");
// "letters and digits only, 6 to 31 characters", the numbers written into the text.
const QString kSetFormRule = QStringLiteral("SetupSetPwd Msg1");
// The same rule with its two lengths as placeholders.
const QString kLengthRule = QStringLiteral("SetupSetPwd Msg4");
// "too long for this device: at most %d bytes".
const QString kByteLimit = QStringLiteral("SetupSetPwd Msg5");

bool breaksCharacterRules(const QString& text, int minLength)
{
    // Both lengths are allowed values, and they count UTF-16 units, not bytes; newPasswordFits
    // does the counting in bytes.
    return text.size() < minLength || text.size() > kMaxLength || checkSpaces(text) || checkSpecialCharacters(text);
}
} // namespace

QString refusalText(const Refusal& refusal)
{
    QStringList numbers;
    for (int n : refusal.limits)
        numbers << QString::number(n);
    return formatStringList(L(refusal.key), numbers);
}

bool checkSpecialCharacters(const QString& text)
{
    for (QChar c : text) {
        // The low byte is read as signed, so 0x80 to 0xFF turn negative and match none of the
        // ranges: "é" is 0xE9, read as -23, and passes, while "_" is 95 and is caught.
        const auto s = static_cast<std::int8_t>(c.unicode() & 0xFF);
        if ((s >= 0 && s <= 47) || (s >= 58 && s <= 64) || (s >= 91 && s <= 96) || s >= 123)
            return true;
    }
    return false;
}

bool checkSpaces(const QString& text)
{
    for (QChar c : text)
        if ((c.unicode() & 0xFF) == 0x20)
            return true;
    return false;
}

Refusal setFormPasswordMessage(const QString& password)
{
    if (breaksCharacterRules(password, kSetFormMinLength))
        return {kSetFormRule, {}};
    return {};
}

Refusal setFormMessage(const QString& password, const QString& confirm)
{
    if (Refusal r = setFormPasswordMessage(password); !r.passes())
        return r;
    if (password.isEmpty() || confirm.isEmpty())
        return {kBothFields, {}};
    if (password != confirm)
        return {kMismatch, {}};
    return {};
}

Refusal confirmFormMessage(const QString& password)
{
    if (breaksCharacterRules(password, kConfirmFormMinLength))
        return {kLengthRule, {kConfirmFormMinLength, kMaxLength}};
    return {};
}

Refusal confirmFormNewMessage(const QString& newPassword, const QString& confirm)
{
    // Comes before the character rules, unlike in setFormMessage, so an empty new password gets
    // the message about both fields and not the one about length.
    if (newPassword.isEmpty() || confirm.isEmpty())
        return {kBothFields, {}};
    if (breaksCharacterRules(newPassword, kConfirmFormMinLength))
        return {kLengthRule, {kConfirmFormMinLength, kMaxLength}};
    if (newPassword != confirm)
        return {kMismatch, {}};
    return {};
}

Refusal newPasswordFits(bool generation15, const QString& user, const QString& oldPassword, const QString& newPassword)
{
    if (generation15) {
        // Counted in UTF-8, where a letter outside ASCII takes more than one byte: 31 times "é" is
        // 31 characters but 62 bytes.
        if (newPassword.toUtf8().size() > kGeneration15PasswordBytes || !LandapConfig15::field(newPassword)
            || !LandapConfig15::field(user))
            return {kByteLimit, {kGeneration15PasswordBytes}};
        return {};
    }
    // A trial build of the change request, with the user name unchanged; if no body comes back,
    // the change is refused with the slot's byte limit.
    if (!LandapMessage::changeBody(user, oldPassword, user, newPassword))
        return {kByteLimit, {kGeneration1SlotBytes}};
    return {};
}

} // namespace PasswordRules
