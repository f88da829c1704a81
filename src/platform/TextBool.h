#pragma once
// Texts read as flags the way recorders mean them: after leading blanks, an optional sign and
// leading zeros, a text is true when it begins with "Y", "y", "T", "t" or a digit 1 to 9
// ("1", "YES", "true", "007"); everything else, and no text at all, is false.

#include <QString>
#include <optional>

inline bool textBoolValue(const std::optional<QString>& text)
{
    if (!text)
        return false;
    const QString& s = *text;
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
