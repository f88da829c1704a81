#pragma once
// Small stateless helpers used all over the wizard: the text forms of IPv4 addresses and MACs
// and their lenient reverse conversions, a little-endian 16-bit read, and the wizard's two fixed
// colours. The operations are static, so they can be called on the class or on an instance.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstdint>
#include <span>

class UtilMethod {
public:
    // Four bytes as unsigned decimals joined by "." (192.168.0.20). Missing bytes count as 0.
    static QString ipToString(std::span<const std::uint8_t> bytes);
    static QString ipToString(const QByteArray& bytes);
    // Six bytes as lower-case "%02x" pairs joined by ":" (00:11:22:aa:bb:cc), always 17 characters.
    static QString macToString(std::span<const std::uint8_t> bytes);
    static QString macToString(const QByteArray& bytes);

    // The text before the first ":" split at "."; each piece read like a C integer (leading
    // white space, optional sign, digits up to the first non-digit, 0 when none) and stored as its
    // low 8 bits into the next byte. Never writes more than min(4, out.size()) bytes; bytes without
    // a piece keep their value.
    static void StringToIp(const QString& text, std::span<std::uint8_t> outArry);
    // The text split at ":"; each piece read as hex (leading white space, optional 0x/0X, hex
    // digits of either case up to the first other character, 0 when none), low 8 bits stored.
    // Never writes more than min(6, out.size()) bytes.
    static void StringToMac(const QString& text, std::span<std::uint8_t> outArry);

    // byte 0 + 256 x byte 1.
    static int bytesToInt(std::span<const std::uint8_t> bytes);

    // #00ADEF, the title and link colour.
    static QColor getTitleColor();
    // #F5F4F4, the grey fill.
    static QColor getGrayColor();
};
