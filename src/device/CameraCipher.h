#pragma once
// The front end of the camera password cipher. A camera's password changed through the recorder
// travels enciphered with the key of the recorder's login reply: encryptPassword(StringToHex(
// password), key). The byte-level routines are AESencryption.

#include <QString>

namespace CameraCipher {

// Each UTF-16 unit as "%02x" (a unit above U+00FF gives three or four digits).
QString StringToHex(const QString& text);

// 128 lower-case hex digits: the hex plaintext (at most 128 digits) enciphered with the hex key
// (at most 64 digits); texts beyond the limits are cut, unusable texts count as zeros.
QString encryptPassword(const QString& hexText, const QString& hexKey);

// Whether a login key can encipher a password: 2 to 64 hex digits, an even number of them.
bool isUsableCipherKey(const QString& hexKey);

// Whether a password's hex form enciphers to what it says (an odd or over-long text would go
// out as zeros or cut).
bool isEncipherable(const QString& hexText);

} // namespace CameraCipher
