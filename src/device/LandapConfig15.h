#pragma once
// The generation-1.5 LANDAP client. Verify and change go out with the 30-byte time-stamped header
// and bodies that never carry a password: Base64 fields and a SHA-256 proof of the password and the
// time stamp, the whole body encrypted with AES-256 in counter mode under a key made of the
// password and the recorder's MAC. Everything else (opening, broadcasting, reply matching, the
// combined verify-then-change, the callback) is LandapConfig's. Set network and commit are
// generation-1 requests.

#include "device/LandapConfig.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

struct LandapTimeStamp {
    std::int64_t seconds = 0;  // since 1970
    std::uint32_t micros = 0;  // 0-999999
};

class LandapConfig15 : public LandapConfig {
    Q_OBJECT
public:
    using Clock = std::function<LandapTimeStamp()>;

    LandapConfig15();

    // The clock read at the start of each request (the system clock unless set).
    void setClock(Clock clock);
    static LandapTimeStamp systemTime();
    // The time stamp of the last request.
    LandapTimeStamp tv() const { return m_tv; }

    // The pieces of a request, exposed for tests and reuse.
    // T: the low 32 bits of the seconds and the microseconds each as hex without leading zeros
    // (0 gives nothing), seconds first, upper case.
    static QString timeStampText(const LandapTimeStamp& tv);
    // SHA-256 of the text's UTF-8 bytes as 64 lower-case hex digits.
    static QString Sha256String(const QString& text);
    // Upper-case hex SHA-256 of password ":" T (64 ASCII bytes).
    static QByteArray proof(const QString& password, const QString& timeStampText);
    // Base64 of the text's UTF-8 bytes padded with zeros to 64 bytes; nothing when it is longer.
    static std::optional<QByteArray> field(const QString& text);
    // The key text: password ":" the MAC as twelve upper-case hex digits.
    static QString keyText(const QString& password, std::span<const std::uint8_t> mac);
    // The 32-byte AES key: the key text's UTF-8 bytes, zero-padded; a longer key text (a password
    // of more than 19 bytes) is cut to its first 32 bytes, as the recorder's fixed key buffer does.
    static QByteArray aesKey(const QString& keyText);
    static QByteArray verifyIv(std::span<const std::uint8_t> mac, const LandapTimeStamp& tv);
    static QByteArray changeIv(const QByteArray& constant6, const LandapTimeStamp& tv);
    // The change-IV constant from the settings (six bytes; zeros when the setting is not 12 hex digits).
    static QByteArray changeIvConstant();
    // AES-256-CTR (big-endian 128-bit counter) of the data with the key of the key text.
    static std::optional<QByteArray> encryptString(const QByteArray& plain, const QString& keyText, const QByteArray& iv);

    // Whole messages for a device and a time stamp (what a request sends).
    static std::optional<QByteArray> verifyMessage(const TZarvoReply& device, const LandapTimeStamp& tv,
                                                   const QString& user, const QString& password);
    static std::optional<QByteArray> changeMessage(const TZarvoReply& device, const LandapTimeStamp& tv,
                                                   const QString& user, const QString& oldPassword,
                                                   const QString& newName, const QString& newPassword,
                                                   const QByteArray& ivConstant);

protected:
    std::optional<QByteArray> buildVerify(const QString& user, const QString& password) override;
    std::optional<QByteArray> buildChange(const QString& user, const QString& oldPassword, const QString& newName,
                                          const QString& newPassword) override;
    bool changeFits(const QString& user, const QString& oldPassword, const QString& newName,
                    const QString& newPassword) const override;

private:
    static QByteArray encryptedMessage(const TZarvoReply& device, const LandapTimeStamp& tv, std::uint16_t op,
                                       const QByteArray& plain, const QString& keyText, const QByteArray& iv);

    Clock m_clock;
    LandapTimeStamp m_tv;
};
