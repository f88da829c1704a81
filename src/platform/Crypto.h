#pragma once
// SHA-256 and AES-256 (counter mode, CBC decryption) over OpenSSL's EVP interface.

#include <QByteArray>
#include <optional>

namespace Crypto {

// The 32-byte digest.
QByteArray sha256(const QByteArray& data);

// AES-256 in counter mode: the whole 16-byte counter block is incremented as one 128-bit
// big-endian number; no padding. Encrypting and decrypting are the same operation.
// Nothing on a key that is not 32 bytes or an IV that is not 16 bytes.
std::optional<QByteArray> aes256Ctr(const QByteArray& key32, const QByteArray& iv16, const QByteArray& data);

// AES-256-CBC decryption with PKCS#7 padding. Nothing on a bad key or IV length, on data that is
// not a whole number of blocks, or on bad padding.
std::optional<QByteArray> aes256CbcDecrypt(const QByteArray& key32, const QByteArray& iv16, const QByteArray& data);

} // namespace Crypto
