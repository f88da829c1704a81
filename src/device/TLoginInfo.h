#pragma once
// The recorder's login reply: whether the login holds, and the hexadecimal key that enciphers
// camera passwords. The key is only ever kept in memory.

#include "platform/TextBool.h"

#include <QString>
#include <optional>

struct TLoginInfo {
    std::optional<QString> login;
    std::optional<QString> key;

    // login read as a flag (textBoolValue); absent is false.
    bool loginFlag() const { return textBoolValue(login); }

    bool operator==(const TLoginInfo&) const = default;
};
