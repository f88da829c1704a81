#include "steps/PasswordRules.h"

#include "device/LandapConfig15.h"
#include "device/LandapMessage.h"

namespace PasswordRules {

bool checkSpecialCharacters(const QString& text)
{
    for (QChar c : text) {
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

QString setFormPasswordMessage(const QString& password)
{
    if (checkSpecialCharacters(password) || checkSpaces(password) || password.size() < 6 || password.size() > 31)
        return QStringLiteral("SetupSetPwd Msg1");
    return {};
}

QString setFormMessage(const QString& password, const QString& confirm)
{
    if (QString key = setFormPasswordMessage(password); !key.isEmpty())
        return key;
    if (password.isEmpty() || confirm.isEmpty())
        return QStringLiteral("SetupSetPwd Msg");
    if (password != confirm)
        return QStringLiteral("SetupSetPwd Msg2");
    return {};
}

QString confirmFormMessage(const QString& password)
{
    if (password.isEmpty() || password.size() < 2 || password.size() > 31 || checkSpaces(password)
        || checkSpecialCharacters(password))
        return QStringLiteral("SetupSetPwd Msg1");
    return {};
}

QString confirmFormNewMessage(const QString& newPassword, const QString& confirm)
{
    if (newPassword.isEmpty() || confirm.isEmpty())
        return QStringLiteral("SetupSetPwd Msg");
    if (newPassword.size() < 2 || newPassword.size() > 31 || checkSpaces(newPassword)
        || checkSpecialCharacters(newPassword))
        return QStringLiteral("SetupSetPwd Msg1");
    if (newPassword != confirm)
        return QStringLiteral("SetupSetPwd Msg2");
    return {};
}

bool newPasswordFits(bool generation15, const QString& user, const QString& oldPassword, const QString& newPassword)
{
    if (generation15) {
        constexpr int kKeyBytes = 32;
        constexpr int kMacSuffix = 13; // ":" and twelve hex digits
        return newPassword.toUtf8().size() <= kKeyBytes - kMacSuffix && LandapConfig15::field(newPassword).has_value()
            && LandapConfig15::field(user).has_value();
    }
    return LandapMessage::changeBody(user, oldPassword, user, newPassword).has_value();
}

} // namespace PasswordRules
