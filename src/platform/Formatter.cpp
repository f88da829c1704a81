/*
 * Builds the text in one pass from left to right, copying plain characters and putting arguments
 * in place of the conversions.
 */
#include "platform/Formatter.h"

QString formatStringList(const QString& format, const QStringList& args)
{
    QString out;
    out.reserve(format.size() + 32);
    qsizetype next = 0;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        if (format.at(j) == u'%') {
            out += u'%';
            i = j;
            continue;
        }
        // Optional position "n$".
        qsizetype position = -1;
        qsizetype k = j;
        while (k < n && format.at(k).isDigit())
            ++k;
        if (k > j && k < n && format.at(k) == u'$') {
            position = format.mid(j, k - j).toLongLong() - 1;
            j = k + 1;
        }
        // Length modifiers for numbers.
        qsizetype m = j;
        while (m < n && format.at(m) == u'l')
            ++m;
        // The text ended inside a conversion, as in "5%l", so the rest is copied unchanged.
        if (m >= n) {
            out += format.mid(i);
            break;
        }
        const QChar conv = format.at(m);
        const bool isObject = conv == u'@' && m == j;
        const bool isNumber = conv == u'd' || conv == u'i' || conv == u'u';
        // Only the percent sign is copied and the scan goes on just after it, so "100% done" comes
        // out whole.
        if (!isObject && !isNumber) {
            out += c;
            continue;
        }
        // A numbered conversion leaves the running count alone: "%2$@ %@" takes the second
        // argument and then the first.
        const qsizetype index = position >= 0 ? position : next++;
        if (index >= 0 && index < args.size())
            out += args.at(index);
        i = m;
    }
    return out;
}
