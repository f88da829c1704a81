#include "platform/Crypto.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

const QByteArray kKey = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
// The four-block plaintext of the NIST SP 800-38A examples.
const QByteArray kPlain = hex("6bc1bee22e409f96e93d7e117393172a"
                              "ae2d8a571e03ac9c9eb76fac45af8e51"
                              "30c81c46a35ce411e5fbc1191a0a52ef"
                              "f69f2445df4f9b17ad2b417be66c3710");

} // namespace

TEST(Crypto, Sha256MatchesFips180Vectors)
{
    struct Case {
        QByteArray message;
        const char* digest;
    };
    const Case cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Crypto::sha256(c.message).toHex(), QByteArray(c.digest)) << c.message.constData();
}

TEST(Crypto, CounterModeMatchesNistAndCarriesAcrossTheWholeBlock)
{
    struct Case {
        const char* name;
        const char* iv;
        const char* cipher;
    };
    // The first is SP 800-38A F.5.5. The others were derived independently by encrypting the
    // counter blocks one by one in ECB mode and XOR-ing with the plaintext: the counter carries
    // out of the low 64 bits into the high half, and wraps from all ones to zero.
    const Case cases[] = {
        {"nist", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff",
         "601ec313775789a5b7a7f504bbf3d228f443e3ca4d62b59aca84e990cacaf5c5"
         "2b0930daa23de94ce87017ba2d84988ddfc9c58db67aada613c2dd08457941a6"},
        {"carry", "0001020304050607ffffffffffffffff",
         "dac086d1d8473cb3640045f9fc13d4abaa0f06cda4504fef3cabf8162a4e062c"
         "6bed7ff1389dc4bc179371aef5da39c48667be158ac8b07d2716472dab5f44f9"},
        {"wrap", "ffffffffffffffffffffffffffffffff",
         "50fd97c3e61abb4873fb78df1e8e77e64b457cd68accda4a89fa236c06bf2605"
         "a1dd021ba826fb0a252c6dc9b434030be1910794ac1349c2d4cd7bf39da5ff03"},
    };
    for (const Case& c : cases) {
        const auto encrypted = Crypto::aes256Ctr(kKey, hex(c.iv), kPlain);
        ASSERT_TRUE(encrypted) << c.name;
        EXPECT_EQ(encrypted->toHex(), QByteArray(c.cipher)) << c.name;
        // The same operation decrypts, and a length that is no multiple of 16 needs no padding.
        EXPECT_EQ(Crypto::aes256Ctr(kKey, hex(c.iv), *encrypted), kPlain) << c.name;
        EXPECT_EQ(Crypto::aes256Ctr(kKey, hex(c.iv), kPlain.left(21)), encrypted->left(21)) << c.name;
    }
    EXPECT_EQ(Crypto::aes256Ctr(kKey, hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"), QByteArray()), QByteArray());
}

TEST(Crypto, CbcDecryptsNistVectorAndPkcs7Padding)
{
    const QByteArray iv = hex("000102030405060708090a0b0c0d0e0f");
    struct Case {
        const char* name;
        QByteArray cipher;
        QByteArray plain;
    };
    // SP 800-38A F.2.6 followed by the full padding block that a padded encryption of the same
    // plaintext adds (computed with `openssl enc -aes-256-cbc`), and a short padded message.
    const Case cases[] = {
        {"nist",
         hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
             "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"
             "3f461796d6b0d6b2e0c2a72b4d80e644"),
         kPlain},
        {"short", hex("e42559066b292f37badd20664a6dd6bc"), "Hello, recorder"},
    };
    for (const Case& c : cases) {
        const auto plain = Crypto::aes256CbcDecrypt(kKey, iv, c.cipher);
        ASSERT_TRUE(plain) << c.name;
        EXPECT_EQ(*plain, c.plain) << c.name;
    }
}

TEST(Crypto, RefusesBadLengthsAndBadPadding)
{
    const QByteArray iv(16, '\0');
    const QByteArray block = hex("e42559066b292f37badd20664a6dd6bc");
    EXPECT_FALSE(Crypto::aes256Ctr(kKey.left(31), iv, kPlain));
    EXPECT_FALSE(Crypto::aes256Ctr(kKey, iv.left(15), kPlain));
    EXPECT_FALSE(Crypto::aes256CbcDecrypt(kKey.left(16), hex("000102030405060708090a0b0c0d0e0f"), block));
    EXPECT_FALSE(Crypto::aes256CbcDecrypt(kKey, iv + "x", block));
    EXPECT_FALSE(Crypto::aes256CbcDecrypt(kKey, hex("000102030405060708090a0b0c0d0e0f"), block.left(15)));
    EXPECT_FALSE(Crypto::aes256CbcDecrypt(kKey, hex("000102030405060708090a0b0c0d0e0f"), QByteArray()));
    // The unpadded NIST ciphertext on its own ends in a block whose last byte (0x10) claims a
    // full padding block that is not there.
    EXPECT_FALSE(Crypto::aes256CbcDecrypt(kKey, hex("000102030405060708090a0b0c0d0e0f"),
                                          hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b")));
}
