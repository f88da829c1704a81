// The camera password cipher's front end: the key comes from the recorder's login reply, the
// password from the user; both go through the checks that guard a password change and are
// enciphered. Deciphering must give back exactly the password's bytes.
//
// Input: a login reply body, a NUL byte, then the password's UTF-8 bytes. The raw hex reader
// also gets the whole input.
#include "FuzzSupport.h"

#include "device/AESencryption.h"
#include "device/CameraCipher.h"
#include "device/HttpReplyParser.h"

#include <array>

WIZARD_FUZZ_QT_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace AESencryption;
    const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
    std::array<std::uint8_t, kDataBytes> raw{};
    (void)hexstr2array(all, raw);

    const qsizetype split = all.indexOf('\0');
    const QByteArray reply = split < 0 ? all : all.left(split);
    const QString password = split < 0 ? QString() : QString::fromUtf8(all.mid(split + 1));

    const TLoginInfo login = HttpReplyParser::parserLogin(reply);
    const QString key = login.key.value_or(QString());
    if (!CameraCipher::isUsableCipherKey(key))
        return 0;
    const QString hex = CameraCipher::StringToHex(password);
    if (hex.size() % 2 != 0 || hex.size() > qsizetype(2 * kDataBytes))
        return 0; // refused before anything is enciphered

    const QString enciphered = CameraCipher::encryptPassword(hex, key);
    if (enciphered.size() != qsizetype(2 * kDataBytes))
        fuzz::fail("the enciphered password is not 64 bytes of hex");

    std::array<std::uint8_t, kKeyBytes> keyBytes{};
    const std::size_t keyLength = hexstr2array(key.toLatin1(), keyBytes);
    std::array<std::uint8_t, kDataBytes> cipher{};
    if (hexstr2array(enciphered.toLatin1(), cipher) != kDataBytes)
        fuzz::fail("the enciphered password does not read back as hex");
    std::array<std::uint8_t, kDataBytes> plain{};
    decrypt(std::span(keyBytes).first(keyLength), cipher, plain);

    std::array<std::uint8_t, kDataBytes> expected{};
    const std::size_t length = hexstr2array(hex.toLatin1(), expected);
    if (length * 2 != std::size_t(hex.size()))
        fuzz::fail("the password's hex form does not read back");
    if (plain != expected)
        fuzz::fail("deciphering does not give the password back");
    return 0;
}
