#pragma once
// The recorder's side of the camera password cipher: camera passwords arrive in the query
// string as 128 hexadecimal digits, four 16-byte blocks each enciphered on its own with one
// AES round keyed directly by the 32 bytes of the login key (round key 1: bytes 0..15,
// round key 2: bytes 16..31, no key expansion). Written from the published AES tables.

#include <QByteArray>
#include <QString>
#include <optional>

namespace httpscipher {
// 64 plaintext bytes, or nothing when the text is not exactly 128 hexadecimal digits.
// A key text that is not an even number of hexadecimal digits (at most 64) counts as all zero.
std::optional<QByteArray> decipher(const QByteArray& hexCipherText, const QByteArray& hexKey);
// The password carried by a plaintext: its bytes up to the first zero, one code unit each.
QString passwordOf(const QByteArray& plaintext);
} // namespace httpscipher
