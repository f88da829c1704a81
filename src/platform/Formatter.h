#pragma once
// Fills the language texts that are used as formats. "%@" takes the next argument as text,
// "%d", "%i", "%u", "%ld", "%lu", "%lld" take it as a number, "%n$@" / "%n$d" take argument n,
// "%%" is a percent sign. Anything else is copied as it stands, so a text that is not a format
// comes through unchanged. Missing arguments become empty text. The result is never
// re-scanned, so arguments holding "%" or "%1" stay as they are.

#include <QString>
#include <QStringList>
#include <concepts>

QString formatStringList(const QString& format, const QStringList& args);

namespace formatter_detail {
inline QString toText(const QString& s) { return s; }
inline QString toText(const char* s) { return QString::fromUtf8(s); }
inline QString toText(QChar c) { return QString(c); }
template <std::integral T>
QString toText(T n) { return QString::number(n); }
}

template <typename... Args>
QString formatString(const QString& format, const Args&... args)
{
    return formatStringList(format, QStringList{formatter_detail::toText(args)...});
}
