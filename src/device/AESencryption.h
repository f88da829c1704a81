#pragma once
// The camera password cipher the recorder expects: one AES-style round per 16-byte block, keyed
// with the 32 key bytes used directly as two round keys (no key schedule). It is not AES and
// must not be replaced by a library AES. Its names live in this namespace only (the crypto
// library exports similar global names).

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace AESencryption {

inline constexpr std::size_t kKeyBytes = 32;
inline constexpr std::size_t kDataBytes = 64;

using State = std::span<std::uint8_t, 16>;

extern const std::array<std::uint8_t, 256> AES_Sbox;
extern const std::array<std::uint8_t, 16> AES_ShiftRowTab;
extern const std::array<std::uint8_t, 256> AES_Sbox_Inv;
extern const std::array<std::uint8_t, 16> AES_ShiftRowTab_Inv;
extern const std::array<std::uint8_t, 256> AES_xtime;
extern const char hex_list[17];

// Hexadecimal text to bytes: the number of bytes written, or 0 when the text has an odd length,
// holds a non-hexadecimal character or would not fit the output (nothing is written then).
std::size_t hexstr2array(const QByteArray& text, std::span<std::uint8_t> out);
// Two lower-case digits per byte.
QByteArray ary2hexstring(std::span<const std::uint8_t> bytes);

// Encrypts the input (at most 64 bytes, zero-padded) block by block with the key (at most 32
// bytes, zero-padded). Returns 1.
int encrypt_aes(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input,
                std::span<std::uint8_t, kDataBytes> output);
// The inverse of encrypt_aes.
int decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input,
            std::span<std::uint8_t, kDataBytes> output);

void AES_Init();
void AES_Done();
// key.size() is the key length L; round keys are key bytes 0-15, 16-31 ... used as they stand.
void AES_Encrypt(State state, std::span<const std::uint8_t> key);
void AES_Decrypt(State state, std::span<const std::uint8_t> key);
void AES_AddRoundKey(State state, std::span<const std::uint8_t, 16> roundKey);
void AES_SubBytes(State state, const std::array<std::uint8_t, 256>& sbox);
void AES_ShiftRows(State state, const std::array<std::uint8_t, 16>& shiftTab);
void AES_MixColumns(State state);
void AES_MixColumns_Inv(State state);

} // namespace AESencryption
