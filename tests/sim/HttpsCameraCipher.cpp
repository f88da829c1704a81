/*
 * Undoes the camera password cipher: decipher() turns the hexadecimal text back into plaintext
 * bytes, and passwordOf() cuts the password out of them. The inverse S-box is computed with
 * multiply() and rotateLeft() at the first use and kept for later calls.
 */
#include "HttpsCameraCipher.h"

#include <array>
#include <cstdint>

namespace {

// Multiplies in GF(2^8) by shifting and adding. A bit shifted out at the top is folded back with
// 0x1b: 0x80 times 2 gives 0x1b.
uint8_t multiply(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        a = uint8_t((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
        b >>= 1;
    }
    return product;
}

uint8_t rotateLeft(uint8_t v, int n)
{
    return uint8_t((v << n) | (v >> (8 - n)));
}

// The inverse S-box, derived from the S-box's definition (multiplicative inverse in GF(2^8)
// followed by the affine map) rather than typed in.
const std::array<uint8_t, 256>& inverseSbox()
{
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> inv{};
        for (int x = 0; x < 256; ++x) {
            uint8_t b = 0;
            // Zero has no inverse: for x = 0 the loop is skipped and b stays 0, so s is 0x63 and
            // inv[0x63] is 0.
            for (int y = 1; y < 256 && x; ++y) {
                if (multiply(uint8_t(x), uint8_t(y)) == 1) {
                    b = uint8_t(y);
                    break;
                }
            }
            const uint8_t s = uint8_t(b ^ rotateLeft(b, 1) ^ rotateLeft(b, 2) ^ rotateLeft(b, 3) ^ rotateLeft(b, 4) ^ 0x63);
            inv[s] = uint8_t(x);
        }
        return inv;
    }();
    return table;
}

bool isHex(const QByteArray& text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

} // namespace

namespace httpscipher {

std::optional<QByteArray> decipher(const QByteArray& hexCipherText, const QByteArray& hexKey)
{
    if (hexCipherText.size() != 128 || !isHex(hexCipherText))
        return std::nullopt;
    QByteArray key(32, '\0');
    if (hexKey.size() % 2 == 0 && hexKey.size() <= 64 && isHex(hexKey)) {
        const QByteArray bytes = QByteArray::fromHex(hexKey);
        key.replace(0, bytes.size(), bytes);
    }
    QByteArray data = QByteArray::fromHex(hexCipherText);
    const auto& inv = inverseSbox();
    // Each block is undone from the end: second key half, row shift, S-box, first key half. The
    // order matters, since the key must come off before the S-box lookup.
    for (int block = 0; block < 4; ++block) {
        auto* state = reinterpret_cast<uint8_t*>(data.data()) + block * 16;
        uint8_t shifted[16];
        for (int i = 0; i < 16; ++i)
            shifted[i] = uint8_t(state[i] ^ uint8_t(key[16 + i]));
        // ShiftRows moved byte (i + 4 * (i % 4)) % 16 to i (column by column); put it back.
        for (int i = 0; i < 16; ++i)
            state[(i + 4 * (i % 4)) % 16] = shifted[i];
        for (int i = 0; i < 16; ++i)
            state[i] = uint8_t(inv[state[i]] ^ uint8_t(key[i]));
    }
    return data;
}

QString passwordOf(const QByteArray& plaintext)
{
    // Without a zero byte the whole plaintext is the password.
    const qsizetype end = plaintext.indexOf('\0');
    return QString::fromLatin1(end < 0 ? plaintext : plaintext.left(end));
}

} // namespace httpscipher
