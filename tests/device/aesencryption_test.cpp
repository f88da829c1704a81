// The camera password cipher against vectors computed independently from the FIPS-197 S-box
// definition (multiplicative inverse and affine map) and the cipher's steps.
#include "device/AESencryption.h"
#include "device/CameraCipher.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
const QString kKey = QStringLiteral("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const QString kZeroBlock = QStringLiteral("737a7565e614bd6c28ce6ddee2617134"); // 16 zero bytes under kKey
} // namespace

TEST(CameraCipher, MatchesIndependentVectors)
{
    struct Case {
        QString password;
        QString key;
        QString expected;
    };
    const Case cases[] = {
        {"", kKey, kZeroBlock.repeated(4)},
        {"admin", kKey, "ff7a75651614bd1528ceb2dee2507134" + kZeroBlock.repeated(3)},
        {"Pa&s= w+d", kKey, "432e75650614bd4648ce2c6ae2cdbd34" + kZeroBlock.repeated(3)},
        // A short key leaves the rest of the 32 key bytes zero.
        {"abc", "00112233", QStringLiteral("ef636363636363c363638363638f6363") + QStringLiteral("63636363636363c36363936363826363").repeated(3)},
        // 64 bytes fill all four blocks; equal blocks give equal ciphertext.
        {QString(64, u'x'), "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100",
         QStringLiteral("e85b057095d8600501d853c880b2e9eb").repeated(4)},
        // A unit above U+00FF gives four digits; paired as they stand.
        {QStringLiteral("a\u20ac"), kKey, "ff7a7565e614bd6c28cefedee2e07134" + kZeroBlock.repeated(3)},
        // Three digits: odd, so the plaintext stays zero.
        {QStringLiteral("\u0101"), kKey, kZeroBlock.repeated(4)},
    };
    for (const Case& c : cases) {
        const QString result = CameraCipher::encryptPassword(CameraCipher::StringToHex(c.password), c.key);
        EXPECT_EQ(result, c.expected) << qPrintable(c.password);
        EXPECT_EQ(result.size(), 128);
    }
}

TEST(CameraCipher, StringToHexWritesEveryUnitWithAtLeastTwoDigits)
{
    EXPECT_EQ(CameraCipher::StringToHex(QString()), QString());
    EXPECT_EQ(CameraCipher::StringToHex(QStringLiteral("\n")), QStringLiteral("0a"));
    EXPECT_EQ(CameraCipher::StringToHex(QStringLiteral("Az\u00ff")), QStringLiteral("417aff"));
    EXPECT_EQ(CameraCipher::StringToHex(QStringLiteral("\u0101\u20ac")), QStringLiteral("10120ac"));
}

TEST(CameraCipher, DecryptInvertsEncryptAndTablesAreConsistent)
{
    using namespace AESencryption;
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 64> plain{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = std::uint8_t(i * 7 + 3);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = std::uint8_t(i * 13 + 1);
    std::array<std::uint8_t, 64> cipher{}, back{};
    EXPECT_EQ(encrypt_aes(key, plain, cipher), 1);
    EXPECT_NE(cipher, plain);
    EXPECT_EQ(decrypt(key, cipher, back), 1);
    EXPECT_EQ(back, plain);

    // MixColumns example column of FIPS-197 (db 13 53 45 -> 8e 4d a1 bc) and its inverse.
    std::array<std::uint8_t, 16> state{0xdb, 0x13, 0x53, 0x45, 0xf2, 0x0a, 0x22, 0x5c,
                                       0x01, 0x01, 0x01, 0x01, 0xc6, 0xc6, 0xc6, 0xc6};
    const auto original = state;
    AES_MixColumns(state);
    EXPECT_EQ(state[0], 0x8e);
    EXPECT_EQ(state[3], 0xbc);
    EXPECT_EQ(state[4], 0x9f);
    EXPECT_EQ(state[8], 0x01);
    AES_MixColumns_Inv(state);
    EXPECT_EQ(state, original);
}

TEST(CameraCipher, HexConversionRefusesWhatItCannotRead)
{
    using namespace AESencryption;
    std::array<std::uint8_t, 4> out{};
    struct Case {
        const char* text;
        std::size_t written;
    };
    const Case cases[] = {{"", 0}, {"0aFf", 2}, {"abc", 0}, {"zz", 0}, {"0011223344", 0 /* too long */}};
    for (const Case& c : cases) {
        out.fill(0xee);
        EXPECT_EQ(hexstr2array(QByteArray(c.text), out), c.written) << c.text;
        if (c.written == 0) {
            EXPECT_EQ(out[0], 0xee) << c.text; // nothing written
        }
    }
    EXPECT_EQ(out[0], 0xee);
    std::array<std::uint8_t, 3> bytes{0x00, 0x0a, 0xff};
    EXPECT_EQ(ary2hexstring(bytes), QByteArray("000aff"));
}

TEST(CameraCipher, OverlongTextsAreCutInsideTheBuffers)
{
    // 130 digits of input and 66 of key: the cut texts encipher like their first 128 / 64 digits.
    const QString input = QString(130, u'1');
    const QString key = kKey + QStringLiteral("ff");
    EXPECT_EQ(CameraCipher::encryptPassword(input, key), CameraCipher::encryptPassword(input.left(128), kKey));
}

TEST(CameraCipher, UsableKeys)
{
    struct Case {
        QString key;
        bool usable;
    };
    const Case cases[] = {{"", false},  {"0", false},   {"00", true},          {"0g", false},
                          {kKey, true}, {kKey + "00", false}, {"AbCd", true}, {"ab cd", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CameraCipher::isUsableCipherKey(c.key), c.usable) << qPrintable(c.key);
}
