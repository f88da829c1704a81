/*
 * Turns a password into the enciphered hexadecimal text. StringToHex produces the digits, the two
 * predicates let a caller check key and text beforehand, and encryptPassword converts both to
 * bytes, runs the cipher and converts back. encryptPassword does not call the predicates itself.
 */
#include "device/CameraCipher.h"

#include "device/AESencryption.h"

#include <array>
#include <cstdio>
#include <span>

namespace {
bool isHexText(const QString& text)
{
    for (QChar c : text)
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    return true;
}
} // namespace

namespace CameraCipher {

// Two digits is a minimum width: "A" gives "41", but U+20AC gives the four digits "20ac".
QString StringToHex(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    return out;
}

// The limit of 64 digits is the 32 key bytes. isHexText accepts an empty text, hence the separate
// test.
bool isUsableCipherKey(const QString& hexKey)
{
    return !hexKey.isEmpty() && hexKey.size() % 2 == 0 && hexKey.size() <= 64 && isHexText(hexKey);
}

// Checks only the length, 128 digits being 64 bytes; an empty text passes.
bool isEncipherable(const QString& hexText) { return hexText.size() % 2 == 0 && hexText.size() <= 128; }

QString encryptPassword(const QString& hexText, const QString& hexKey)
{
    using namespace AESencryption;
    QByteArray key = hexKey.toUtf8();
    QByteArray input = hexText.toUtf8();
    if (key.size() > qsizetype(2 * kKeyBytes)) {
        std::fprintf(stdout, "We do not support key with length larger than %u bytes.\n", unsigned(kKeyBytes));
        // The cut falls on an even number of digits, so no byte is split.
        key.truncate(qsizetype(2 * kKeyBytes));
    }
    if (input.size() > qsizetype(2 * kDataBytes)) {
        std::fprintf(stdout, "We do not support input with length larger than %u bytes.\n", unsigned(kDataBytes));
        input.truncate(qsizetype(2 * kDataBytes));
    }
    std::array<std::uint8_t, kKeyBytes> keyBytes{};
    std::array<std::uint8_t, kDataBytes> inputBytes{};
    std::array<std::uint8_t, kDataBytes> output{};
    const std::size_t keyLen = hexstr2array(key, keyBytes);
    // hexstr2array returns 0 for empty text as well, so the second test keeps an empty key from
    // being reported as an error.
    if (keyLen == 0 && !key.isEmpty())
        std::fprintf(stderr, "[ERROR] %s:%d: input string error: key of length %u\n", __FILE__, __LINE__,
                     unsigned(key.size()));
    const std::size_t inputLen = hexstr2array(input, inputBytes);
    if (inputLen == 0 && !input.isEmpty())
        std::fprintf(stderr, "[ERROR] %s:%d: input string error: input of length %u\n", __FILE__, __LINE__,
                     unsigned(input.size()));
    encrypt_aes(std::span(keyBytes).first(keyLen), std::span(inputBytes).first(inputLen), output);
    // The result has 128 digits however short the input was, because the whole output buffer is
    // converted.
    return QString::fromLatin1(ary2hexstring(output));
}

} // namespace CameraCipher
