/*
 * Builds the encrypted verify and change requests as whole datagrams. Each build override reads
 * the clock once, keeps the stamp in m_tv and passes it to a static message function. That
 * function packs the Base64 fields and the proof into a plain body, and encryptedMessage()
 * encrypts the body and puts the header in front. The same stamp feeds the proof, the IV and the
 * header, so these must not come from separate clock reads.
 */
#include "device/LandapConfig15.h"

#include "device/DeviceSettings.h"
#include "device/LandapMessage.h"
#include "platform/Crypto.h"

#include <QRegularExpression>
#include <chrono>

LandapConfig15::LandapConfig15()
    : LandapConfig()
    , m_clock(&LandapConfig15::systemTime)
{
}

// An empty function falls back to the system clock, because calling an empty std::function throws
// and m_clock is called unchecked.
void LandapConfig15::setClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(&LandapConfig15::systemTime); }

LandapTimeStamp LandapConfig15::systemTime()
{
    using namespace std::chrono;
    // One clock reading is split into both parts, so they belong to the same instant:
    // 1700000000123456 microseconds give {1700000000, 123456}.
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return {us / 1000000, std::uint32_t(us % 1000000)};
}

// The seconds are narrowed to the same 32 bits that the header carries, so the text can be rebuilt
// from the header's two stamp fields. Seconds 0x65000000 with 255 microseconds give "65000000FF";
// with 0 microseconds they give "65000000".
QString LandapConfig15::timeStampText(const LandapTimeStamp& tv)
{
    auto part = [](std::uint32_t v) { return v == 0 ? QString() : QString::number(v, 16); };
    return (part(std::uint32_t(tv.seconds)) + part(tv.micros)).toUpper();
}

QString LandapConfig15::Sha256String(const QString& text)
{
    return QString::fromLatin1(Crypto::sha256(text.toUtf8()).toHex());
}

QByteArray LandapConfig15::proof(const QString& password, const QString& timeStampText)
{
    return Sha256String(password + u':' + timeStampText).toUpper().toLatin1();
}

std::optional<QByteArray> LandapConfig15::field(const QString& text) { return LandapMessage::paddedSlot(text); }

QString LandapConfig15::keyText(const QString& password, std::span<const std::uint8_t> mac)
{
    QString hex;
    // At most six bytes are taken, and the min() keeps first() within a shorter span. The zero
    // fill keeps two digits per byte, so 0x0A becomes "0A" and not "A".
    for (std::uint8_t b : mac.first(std::min<std::size_t>(mac.size(), 6)))
        hex += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    return password + u':' + hex.toUpper();
}

QByteArray LandapConfig15::aesKey(const QString& keyText)
{
    // left() counts bytes, not characters, and keeps the padding length below from going negative.
    // A 5-byte password with the 13 bytes of ":" and MAC makes 18 bytes, so 14 zeros follow.
    QByteArray key = keyText.toUtf8().left(32);
    key.append(QByteArray(32 - key.size(), '\0'));
    return key;
}

// Bytes 0-1 stay zero, 2-7 hold the MAC, 8-11 the seconds and 12-15 the microseconds. The counter
// counts up from byte 15, which is 0 for microseconds up to 999999 (0x0F423F), so the 8 blocks of
// a verify body never carry into the stamp.
QByteArray LandapConfig15::verifyIv(std::span<const std::uint8_t> mac, const LandapTimeStamp& tv)
{
    QByteArray iv(16, '\0');
    for (std::size_t i = 0; i < 6 && i < mac.size(); ++i)
        iv[qsizetype(2 + i)] = char(mac[i]);
    LandapMessage::putLe32(iv, 8, std::uint32_t(tv.seconds));
    LandapMessage::putLe32(iv, 12, tv.micros);
    return iv;
}

// Same layout as verifyIv(), with the constant where the MAC would be. A constant shorter than six
// bytes leaves the rest zero.
QByteArray LandapConfig15::changeIv(const QByteArray& constant6, const LandapTimeStamp& tv)
{
    QByteArray iv(16, '\0');
    for (qsizetype i = 0; i < 6 && i < constant6.size(); ++i)
        iv[2 + i] = constant6[i];
    LandapMessage::putLe32(iv, 8, std::uint32_t(tv.seconds));
    LandapMessage::putLe32(iv, 12, tv.micros);
    return iv;
}

QByteArray LandapConfig15::changeIvConstant()
{
    const QString text = Settings::string(kLandap15ChangeIvConstant).trimmed();
    // The check has to come before fromHex(), which skips characters that are not hex digits and
    // would return a shorter constant without complaint.
    static const QRegularExpression twelveHex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{12}")));
    if (!twelveHex.match(text).hasMatch()) {
        qWarning("landap15/changeIvConstant is not twelve hex digits; using zeros");
        return QByteArray(6, '\0');
    }
    return QByteArray::fromHex(text.toLatin1());
}

std::optional<QByteArray> LandapConfig15::encryptString(const QByteArray& plain, const QString& keyText,
                                                        const QByteArray& iv)
{
    return Crypto::aes256Ctr(aesKey(keyText), iv, plain);
}

QByteArray LandapConfig15::encryptedMessage(const TZarvoReply& device, const LandapTimeStamp& tv, std::uint16_t op,
                                            const QByteArray& plain, const QString& keyText, const QByteArray& iv)
{
    // Without a cipher the header goes out alone; the recorder's answer or the time-out ends it.
    const QByteArray cipher = encryptString(plain, keyText, iv).value_or(QByteArray());
    // The header needs the cipher's length, so encryption comes first. Counter mode keeps the
    // length, so the sizes are 128 for verify and 256 for change, well inside 16 bits.
    return LandapMessage::makeCmdHead15(0, op, device, std::uint16_t(cipher.size()), std::uint32_t(tv.seconds),
                                        tv.micros)
        + cipher;
}

std::optional<QByteArray> LandapConfig15::verifyMessage(const TZarvoReply& device, const LandapTimeStamp& tv,
                                                        const QString& user, const QString& password)
{
    const auto userField = field(user);
    if (!userField)
        return std::nullopt;
    // 64 bytes of field and 64 of proof; the password itself enters only through the hash and the
    // key.
    const QByteArray plain = *userField + proof(password, timeStampText(tv));
    return encryptedMessage(device, tv, LandapOpVerifyUser, plain, keyText(password, device.devMac()),
                            verifyIv(device.devMac(), tv));
}

std::optional<QByteArray> LandapConfig15::changeMessage(const TZarvoReply& device, const LandapTimeStamp& tv,
                                                        const QString& user, const QString& oldPassword,
                                                        const QString& newName, const QString& newPassword,
                                                        const QByteArray& ivConstant)
{
    const auto userField = field(user);
    const auto nameField = field(newName);
    const auto passwordField = field(newPassword);
    if (!userField || !nameField || !passwordField)
        return std::nullopt;
    // Four 64-byte parts whose order is their only marking. The old password makes the proof and
    // the key, while the new one travels as a field inside the encrypted body.
    const QByteArray plain = *userField + proof(oldPassword, timeStampText(tv)) + *nameField + *passwordField;
    return encryptedMessage(device, tv, LandapOpChangeUser, plain, keyText(oldPassword, device.devMac()),
                            changeIv(ivConstant, tv));
}

std::optional<QByteArray> LandapConfig15::buildVerify(const QString& user, const QString& password)
{
    // The stamp is stored before the message is built, so tv() reports the one this request
    // carries. A destination device must be set by now, as it is dereferenced without a check.
    m_tv = m_clock();
    return verifyMessage(*destDevice(), m_tv, user, password);
}

std::optional<QByteArray> LandapConfig15::buildChange(const QString& user, const QString& oldPassword,
                                                      const QString& newName, const QString& newPassword)
{
    m_tv = m_clock();
    return changeMessage(*destDevice(), m_tv, user, oldPassword, newName, newPassword, changeIvConstant());
}

// The old password is left out because it is only hashed and used in the key, so it has no slot to
// overflow. The three texts tested are the ones that make changeMessage() return nothing.
bool LandapConfig15::changeFits(const QString& user, const QString&, const QString& newName,
                                const QString& newPassword) const
{
    return field(user) && field(newName) && field(newPassword);
}
