#pragma once
// The recorder's side of LANDAP: reading requests and building replies byte by byte.
// Little-endian numbers, MACs and IPv4 addresses first byte first.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace landapsim {

inline constexpr quint16 kPort = 62976;
inline constexpr quint16 kPort15 = 63232;
inline constexpr int kHeaderLength = 22;
inline constexpr int kHeaderLength15 = 30;
inline constexpr int kDiscoveryBodyLength = 0x138;

inline constexpr quint16 kOpSearch = 0xA1;
inline constexpr quint16 kOpSetNetwork = 0xA2;
inline constexpr quint16 kOpVerifyUser = 0xA3;
inline constexpr quint16 kOpChangeUser = 0xA4;
inline constexpr quint16 kOpCommit = 0xC0;

inline constexpr quint16 kProto1 = 1;
inline constexpr quint16 kProto15 = 3;

struct Header {
    quint16 seq = 0;
    quint16 op = 0;
    QByteArray destMac; // 6 bytes
    QByteArray destIp;  // 4 bytes
    quint16 retStatus = 0;
    quint16 protoVersion = 0;
    quint16 bodyLength = 0;
    quint32 stampSeconds = 0; // 30-byte header only
    quint32 stampMicros = 0;

    int length() const { return protoVersion == kProto15 ? kHeaderLength15 : kHeaderLength; }
};

quint16 readLe16(const QByteArray& bytes, int offset);
quint32 readLe32(const QByteArray& bytes, int offset);
void putLe16(QByteArray& bytes, int offset, quint16 value);
void putLe32(QByteArray& bytes, int offset, quint32 value);

// Nothing when the datagram is shorter than its header or lacks the FD FD magic. A
// protoVersion of 3 reads the 30-byte header, every other value the 22-byte one.
std::optional<Header> parseHeader(const QByteArray& datagram);
QByteArray buildHeader(const Header& header);

// The dotted text of 4 address bytes and back (0.0.0.0 for text that is no IPv4 address).
QString ipText(const QByteArray& four);
QByteArray ipBytes(const QString& text);

// A text slot: the bytes up to the first zero, at most `width` of them.
QByteArray slotText(const QByteArray& slot);
// A Base64 slot of a generation-1 body or generation-1.5 plain text; nothing when it is no
// valid Base64.
std::optional<QByteArray> decodeBase64Slot(const QByteArray& slot);
// Text bytes cut to `width` and zero-padded to it.
QByteArray fixedField(const QByteArray& text, int width);

// Generation 1.5 credentials.
QByteArray stampText(quint32 seconds, quint32 micros);          // "T": hex without leading zeros, upper case
QByteArray passwordProof(const QByteArray& password, const QByteArray& stamp); // 64 upper-case hex digits
QByteArray aesKey(const QByteArray& password, const QByteArray& mac);        // 32 bytes
QByteArray stampIv(const QByteArray& six, quint32 seconds, quint32 micros);  // 16 bytes
// AES-256 in counter mode (128-bit big-endian counter); the same call encrypts and
// decrypts. Nothing when the cipher fails.
std::optional<QByteArray> aes256Ctr(const QByteArray& key, const QByteArray& iv, const QByteArray& data);

} // namespace landapsim
