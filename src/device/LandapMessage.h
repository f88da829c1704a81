#pragma once
// The bytes of LANDAP, the recorder's UDP protocol on the local segment, in both generations:
// the header writer, the request bodies, the two discovery probes, the copy of a discovery reply
// into a record, and the readers of a reply's op and return status.
//
// Every 16- and 32-bit number is little-endian; MACs and addresses go first byte first, as they
// stand in TZarvoReply.

#include "device/TZarvoReply.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

enum LandapOp : std::uint16_t {
    LandapOpSearch = 0xA1,
    LandapOpSetNetwork = 0xA2,
    LandapOpVerifyUser = 0xA3,
    LandapOpChangeUser = 0xA4,
    LandapOpCommit = 0xC0,
};

inline constexpr std::uint16_t kLandapPort = 62976;   // 0xF600: generation-1 probes, every request
inline constexpr std::uint16_t kLandapPort15 = 63232; // 0xF700: generation-1.5 probes

// Field offsets of the header.
struct LandapHeader {
    enum : int {
        magic = 0,         // FD FD
        seq = 2,           // 16-bit, 0 in everything the wizard sends
        op = 4,            // 16-bit LandapOp
        destMac = 6,       // 6 bytes
        destIp = 12,       // 4 bytes
        retStatus = 16,    // 77 77 in requests, 00 00 in probes, the return code in replies
        protoVersion = 18, // 1 or 3
        bodyLength = 20,   // 16-bit
        stampSeconds = 22, // generation 1.5: low 32 bits of the seconds since 1970
        stampMicros = 26,  // generation 1.5: microseconds
    };
    static constexpr int kLength = 22;
    static constexpr int kLength15 = 30;
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::uint16_t kVersion15 = 3;
};

class LandapMessage {
public:
    static constexpr int kSlotLength = 64;        // a generation-1 Base64 slot, a 1.5 text field
    static constexpr int kDiscoveryBodyLength = 0x138;

    // Header of a configuration request: destMac and destIp from the device, retStatus 77 77.
    static QByteArray makeCmdHead(std::uint16_t seq, std::uint16_t op, const TZarvoReply& dest, std::uint16_t bodyLength);
    static QByteArray makeCmdHead15(std::uint16_t seq, std::uint16_t op, const TZarvoReply& dest,
                                    std::uint16_t bodyLength, std::uint32_t stampSeconds, std::uint32_t stampMicros);

    // The Base64 text (standard alphabet, "=" padding) of the text's UTF-8 bytes, or nothing when
    // it is longer than a 64-byte slot (more than 48 bytes of UTF-8). Never cut: a cut password
    // would be a different password.
    static std::optional<QByteArray> base64Slot(const QString& text);
    // The slot padded with zero bytes to exactly 64 bytes.
    static std::optional<QByteArray> paddedSlot(const QString& text);

    // Generation-1 bodies; nothing when one of the texts does not fit its slot.
    static std::optional<QByteArray> verifyBody(const QString& user, const QString& password);
    static std::optional<QByteArray> changeBody(const QString& user, const QString& oldPassword,
                                                const QString& newName, const QString& newPassword);
    static std::optional<QByteArray> commitBody(const QString& user, const QString& password);
    // Name and network fields from the settings record; its devFlags byte goes out as 0.
    static std::optional<QByteArray> setNetworkBody(const QString& user, const QString& password,
                                                    const TZarvoReply& settings);

    static QByteArray searchProbe();   // 22 bytes, to 255.255.255.255:62976
    static QByteArray searchProbe15(); // 30 bytes, to 255.255.255.255:63232

    // A discovery reply copied into a zero-filled record: generation 1 copies its 22-byte header
    // to 0x00 and its body to 0x1E (0x16-0x1D stay zero); generation 1.5 copies the whole reply.
    // Short replies fill what they hold, longer ones are cut.
    static TZarvoReply recordFromReply(const QByteArray& datagram, bool generation15);
    // Whether a discovery reply holds every field up to the DHCP flag: the list shows the MAC
    // and the address, and the later steps address the recorder by them and read its network
    // settings. A reply cut shorter than that is no recorder.
    static bool holdsRecorderFields(const QByteArray& datagram, bool generation15);

    // A datagram that is at least a generation-1 header long and starts with FD FD.
    static bool isMessage(const QByteArray& datagram);
    static std::optional<std::uint16_t> readOp(const QByteArray& datagram);
    static std::optional<std::uint16_t> readRetStatus(const QByteArray& datagram);

    static void putLe16(QByteArray& buffer, int offset, std::uint16_t value);
    static void putLe32(QByteArray& buffer, int offset, std::uint32_t value);
    static std::uint16_t le16(const QByteArray& buffer, int offset);
};
