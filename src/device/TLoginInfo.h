#pragma once
// The recorder's login reply: whether the login holds, and the hexadecimal key that enciphers
// camera passwords. The key is only ever kept in memory.

#include <QString>
#include <optional>

struct TLoginInfo {
    std::optional<QString> login;
    std::optional<QString> key;

    // login read as a flag: after leading blanks, an optional sign and leading zeros it begins
    // with "Y", "y", "T", "t" or a digit 1 to 9; absent is false.
    bool loginFlag() const
    {
        if (!login)
            return false;
        const QString& s = *login;
        qsizetype i = 0;
        while (i < s.size() && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\n' || s[i] == u'\r'))
            ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        while (i < s.size() && s[i] == u'0')
            ++i;
        if (i >= s.size())
            return false;
        const QChar c = s[i];
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }

    bool operator==(const TLoginInfo&) const = default;
};
