/*
 * Converts addresses between bytes and text, and reads a two-byte number. Going to text, the
 * QByteArray overloads view their bytes as a span without copying them and hand over to the span
 * versions. Coming from text, the input is split, each piece goes through decimalValue or
 * hexValue, and its low byte is stored. No method reports an error: missing bytes count as zero
 * and a piece without digits reads as 0, so a caller that needs strict input must check it
 * beforehand.
 */
#include "device/UtilMethod.h"

#include <QStringList>
#include <algorithm>

namespace {

// Reads a piece like C's atoi, keeping only the low 32 bits while accumulating (the low 8 bits,
// which is all that is stored, are the same either way).
std::uint32_t decimalValue(const QString& piece)
{
    qsizetype i = 0;
    while (i < piece.size() && piece[i].isSpace())
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == u'+' || piece[i] == u'-')) {
        negative = piece[i] == u'-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < piece.size(); ++i) {
        const char16_t c = piece[i].unicode();
        if (c < u'0' || c > u'9')
            break;
        value = value * 10u + std::uint32_t(c - u'0');
    }
    // Unsigned negation wraps, so "-1" gives 0xFFFFFFFF and StringToIp stores 255.
    return negative ? 0u - value : value;
}

std::uint32_t hexValue(const QString& piece)
{
    qsizetype i = 0;
    while (i < piece.size() && piece[i].isSpace())
        ++i;
    // Both prefix characters must be present to be skipped: "0x1F" reads as 31, while a bare "0x"
    // leaves no digits and gives 0.
    if (i + 1 < piece.size() && piece[i] == u'0' && (piece[i + 1] == u'x' || piece[i + 1] == u'X'))
        i += 2;
    std::uint32_t value = 0;
    for (; i < piece.size(); ++i) {
        const char16_t c = piece[i].unicode();
        std::uint32_t digit;
        if (c >= u'0' && c <= u'9')
            digit = std::uint32_t(c - u'0');
        else if (c >= u'a' && c <= u'f')
            digit = std::uint32_t(c - u'a' + 10);
        else if (c >= u'A' && c <= u'F')
            digit = std::uint32_t(c - u'A' + 10);
        else
            break;
        value = value * 16u + digit;
    }
    return value;
}

std::span<const std::uint8_t> asSpan(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

} // namespace

QString UtilMethod::ipToString(std::span<const std::uint8_t> bytes)
{
    QStringList parts;
    for (std::size_t i = 0; i < 4; ++i)
        parts << QString::number(i < bytes.size() ? bytes[i] : 0);
    return parts.join(u'.');
}

QString UtilMethod::ipToString(const QByteArray& bytes) { return ipToString(asSpan(bytes)); }

QString UtilMethod::macToString(std::span<const std::uint8_t> bytes)
{
    QStringList parts;
    // Two places, base 16, filled with zeros: 10 becomes "0a", which keeps the length fixed.
    for (std::size_t i = 0; i < 6; ++i)
        parts << QStringLiteral("%1").arg(i < bytes.size() ? bytes[i] : 0, 2, 16, QLatin1Char('0'));
    return parts.join(u':');
}

QString UtilMethod::macToString(const QByteArray& bytes) { return macToString(asSpan(bytes)); }

void UtilMethod::StringToIp(const QString& text, std::span<std::uint8_t> outArry)
{
    const qsizetype colon = text.indexOf(u':');
    const QStringList pieces = (colon < 0 ? text : text.left(colon)).split(u'.');
    // "10.0" has two pieces, so the last two bytes of a four-byte field stay as they were.
    const std::size_t n = std::min<std::size_t>({std::size_t(pieces.size()), 4, outArry.size()});
    for (std::size_t i = 0; i < n; ++i)
        outArry[i] = std::uint8_t(decimalValue(pieces[qsizetype(i)]) & 0xFFu);
}

void UtilMethod::StringToMac(const QString& text, std::span<std::uint8_t> outArry)
{
    const QStringList pieces = text.split(u':');
    const std::size_t n = std::min<std::size_t>({std::size_t(pieces.size()), 6, outArry.size()});
    for (std::size_t i = 0; i < n; ++i)
        outArry[i] = std::uint8_t(hexValue(pieces[qsizetype(i)]) & 0xFFu);
}

int UtilMethod::bytesToInt(std::span<const std::uint8_t> bytes)
{
    const int low = bytes.size() > 0 ? bytes[0] : 0;
    const int high = bytes.size() > 1 ? bytes[1] : 0;
    // The low byte comes first: 0x90, 0x1F gives 144 + 256 x 31 = 8080.
    return low + 256 * high;
}

QColor UtilMethod::getTitleColor() { return QColor(0, 173, 239); }

QColor UtilMethod::getGrayColor() { return QColor(245, 244, 244); }
