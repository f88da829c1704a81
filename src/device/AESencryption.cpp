/*
 * Enciphers and deciphers fixed 64-byte buffers with the AES step functions. encrypt_aes and
 * decrypt both go through runBlocks, which pads key and data and hands each 16-byte block to
 * AES_Encrypt or AES_Decrypt. Those change the block in place, and the table passed to a step
 * decides its direction. The tables are shared constants, so no state is carried from one call to
 * the next. Two further functions convert between bytes and hexadecimal text.
 */
#include "device/AESencryption.h"

#include <algorithm>

namespace AESencryption {

const std::array<std::uint8_t, 256> AES_Sbox = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

// Bytes are kept column by column: byte i is row i % 4 of column i / 4. Row r moves r columns
// to the left, so new byte (c, r) is old byte (c + r, r).
const std::array<std::uint8_t, 16> AES_ShiftRowTab = {0, 5, 10, 15, 4, 9, 14, 3, 8, 13, 2, 7, 12, 1, 6, 11};

namespace {
// Swaps index and value, which gives a true inverse only if each byte value occurs exactly once in
// the table.
constexpr std::array<std::uint8_t, 256> invert(const std::array<std::uint8_t, 256>& t)
{
    std::array<std::uint8_t, 256> inv{};
    for (std::size_t i = 0; i < 256; ++i)
        inv[t[i]] = std::uint8_t(i);
    return inv;
}
// The forward table has 5 at index 1, so the inverse gets 1 at index 5.
std::array<std::uint8_t, 16> invert16(const std::array<std::uint8_t, 16>& t)
{
    std::array<std::uint8_t, 16> inv{};
    for (std::size_t i = 0; i < 16; ++i)
        inv[t[i]] = std::uint8_t(i);
    return inv;
}
// Doubles a byte in the AES field. When the shift overflows eight bits, XOR with 0x11b brings it
// back: 0x80 becomes 0x100 ^ 0x11b = 0x1b.
std::array<std::uint8_t, 256> makeXtime()
{
    std::array<std::uint8_t, 256> x{};
    for (unsigned i = 0; i < 256; ++i)
        x[i] = std::uint8_t(i < 128 ? i << 1 : (i << 1) ^ 0x11b);
    return x;
}
} // namespace

// The derived tables are built once, before anything can use them.
const std::array<std::uint8_t, 256> AES_Sbox_Inv = invert(AES_Sbox);
const std::array<std::uint8_t, 16> AES_ShiftRowTab_Inv = invert16(AES_ShiftRowTab);
const std::array<std::uint8_t, 256> AES_xtime = makeXtime();
const char hex_list[17] = "0123456789abcdef";

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

// An empty text also returns 0, so a caller that must tell it from a refused text has to check for
// that itself.
std::size_t hexstr2array(const QByteArray& text, std::span<std::uint8_t> out)
{
    const std::size_t len = std::size_t(text.size());
    if (len % 2 != 0 || len / 2 > out.size())
        return 0;
    // The whole text is checked before the first write, so a bad character near the end cannot
    // leave the output half filled.
    for (char c : text)
        if (hexDigit(c) < 0)
            return 0;
    // The first digit of a pair is the high half: "1f" gives 1 << 4 | 15 = 31.
    for (std::size_t i = 0; i < len / 2; ++i)
        out[i] = std::uint8_t(hexDigit(text[qsizetype(2 * i)]) << 4 | hexDigit(text[qsizetype(2 * i + 1)]));
    return len / 2;
}

QByteArray ary2hexstring(std::span<const std::uint8_t> bytes)
{
    QByteArray out;
    out.reserve(qsizetype(bytes.size() * 2));
    for (std::uint8_t b : bytes) {
        out.append(hex_list[b >> 4]);
        out.append(hex_list[b & 0x0f]);
    }
    return out;
}

// Both are empty because the tables are built at static initialisation; runBlocks still calls them
// around its work.
void AES_Init() {}
void AES_Done() {}

// XOR undoes itself, so encryption and decryption share this step.
void AES_AddRoundKey(State state, std::span<const std::uint8_t, 16> roundKey)
{
    for (std::size_t i = 0; i < 16; ++i)
        state[i] ^= roundKey[i];
}

void AES_SubBytes(State state, const std::array<std::uint8_t, 256>& sbox)
{
    for (std::uint8_t& b : state)
        b = sbox[b];
}

void AES_ShiftRows(State state, const std::array<std::uint8_t, 16>& shiftTab)
{
    // The copy is needed because the bytes trade places: with the forward table, byte 1 takes old
    // byte 5, and old byte 1 is still wanted at position 13.
    std::array<std::uint8_t, 16> old;
    std::copy(state.begin(), state.end(), old.begin());
    for (std::size_t i = 0; i < 16; ++i)
        state[i] = old[shiftTab[i]];
}

// Works on each 4-byte column without general multiplication: h is the XOR of the column, and the
// table supplies the doubling. The column (1, 0, 0, 0) has h = 1 and becomes (2, 1, 1, 3).
void AES_MixColumns(State state)
{
    for (std::size_t c = 0; c < 16; c += 4) {
        // All four old bytes are saved first, since the last line needs s0 after state[c] has been
        // overwritten.
        const std::uint8_t s0 = state[c], s1 = state[c + 1], s2 = state[c + 2], s3 = state[c + 3];
        const std::uint8_t h = s0 ^ s1 ^ s2 ^ s3;
        state[c] = s0 ^ h ^ AES_xtime[s0 ^ s1];
        state[c + 1] = s1 ^ h ^ AES_xtime[s1 ^ s2];
        state[c + 2] = s2 ^ h ^ AES_xtime[s2 ^ s3];
        state[c + 3] = s3 ^ h ^ AES_xtime[s3 ^ s0];
    }
}

void AES_MixColumns_Inv(State state)
{
    // InvMixColumns is MixColumns after a pre-step with 4 and 5 times the opposite bytes.
    for (std::size_t c = 0; c < 16; c += 4) {
        // Two lookups multiply by 4. For the column (2, 1, 1, 3), u is 4 * 3 = 12 and v is 4 * 2 =
        // 8, giving (14, 9, 13, 11), which AES_MixColumns turns back into (1, 0, 0, 0).
        const std::uint8_t u = AES_xtime[AES_xtime[std::uint8_t(state[c] ^ state[c + 2])]];
        const std::uint8_t v = AES_xtime[AES_xtime[std::uint8_t(state[c + 1] ^ state[c + 3])]];
        state[c] ^= u;
        state[c + 1] ^= v;
        state[c + 2] ^= u;
        state[c + 3] ^= v;
    }
    AES_MixColumns(state);
}

namespace {
// At least 16 bytes must remain from this offset; usableKey and the callers' loop bounds ensure
// it.
std::span<const std::uint8_t, 16> roundKey(std::span<const std::uint8_t> key, std::size_t at)
{
    return key.subspan(at).first<16>();
}
} // namespace

// Round keys are whole 16-byte pieces of the key, at least two of them.
static bool usableKey(std::span<const std::uint8_t> key) { return key.size() >= 32 && key.size() % 16 == 0; }

// Leaves the state unchanged if the key is unusable. The last round key is kept for a final round
// without column mixing.
void AES_Encrypt(State state, std::span<const std::uint8_t> key)
{
    if (!usableKey(key))
        return;
    const std::size_t len = key.size();
    AES_AddRoundKey(state, roundKey(key, 0));
    std::size_t i = 16;
    // A 32-byte key skips this loop, since 16 + 16 is not below 32. A 48-byte key runs it once,
    // and i then points at the last round key.
    for (; i + 16 < len; i += 16) {
        AES_SubBytes(state, AES_Sbox);
        AES_ShiftRows(state, AES_ShiftRowTab);
        AES_MixColumns(state);
        AES_AddRoundKey(state, roundKey(key, i));
    }
    AES_SubBytes(state, AES_Sbox);
    AES_ShiftRows(state, AES_ShiftRowTab);
    AES_AddRoundKey(state, roundKey(key, i));
}

// Undoes AES_Encrypt by taking the round keys from last to first; an unusable key leaves the state
// unchanged here too.
void AES_Decrypt(State state, std::span<const std::uint8_t> key)
{
    if (!usableKey(key))
        return;
    const std::size_t len = key.size();
    AES_AddRoundKey(state, roundKey(key, len - 16));
    AES_ShiftRows(state, AES_ShiftRowTab_Inv);
    AES_SubBytes(state, AES_Sbox_Inv);
    // A 32-byte key starts at i = 0 and skips the loop. As i is a multiple of 16, it reaches 0
    // exactly and the unsigned value never wraps.
    for (std::size_t i = len - 32; i >= 16; i -= 16) {
        AES_AddRoundKey(state, roundKey(key, i));
        // The key is removed before the columns are unmixed, because encryption mixed first and
        // added the key afterwards.
        AES_MixColumns_Inv(state);
        AES_ShiftRows(state, AES_ShiftRowTab_Inv);
        AES_SubBytes(state, AES_Sbox_Inv);
    }
    AES_AddRoundKey(state, roundKey(key, 0));
}

namespace {
// Longer keys and inputs are cut to the buffer sizes and shorter ones keep zeros at the end. The
// padded key is 32 bytes, so usableKey accepts it whatever the caller passed.
template <typename Step>
int runBlocks(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input,
              std::span<std::uint8_t, kDataBytes> output, Step step)
{
    std::array<std::uint8_t, kKeyBytes> keyBlock{};
    std::array<std::uint8_t, kDataBytes> data{};
    std::copy_n(key.begin(), std::min(key.size(), keyBlock.size()), keyBlock.begin());
    std::copy_n(input.begin(), std::min(input.size(), data.size()), data.begin());
    AES_Init();
    // Four blocks are processed independently, including those that hold only padding, so the
    // output is completely filled.
    for (std::size_t block = 0; block < kDataBytes; block += 16)
        step(State(data.data() + block, 16), std::span<const std::uint8_t>(keyBlock));
    // Results are written only after the work is done, so output may be the same memory as input.
    std::copy(data.begin(), data.end(), output.begin());
    AES_Done();
    return 1;
}
} // namespace

int encrypt_aes(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input,
                std::span<std::uint8_t, kDataBytes> output)
{
    return runBlocks(key, input, output, [](State s, std::span<const std::uint8_t> k) { AES_Encrypt(s, k); });
}

// The zero padding stays in the output, so the caller has to know where the original data ended.
int decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> input,
            std::span<std::uint8_t, kDataBytes> output)
{
    return runBlocks(key, input, output, [](State s, std::span<const std::uint8_t> k) { AES_Decrypt(s, k); });
}

} // namespace AESencryption
