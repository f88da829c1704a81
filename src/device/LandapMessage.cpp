/*
 * Lays out and reads LANDAP datagrams as plain byte buffers, without sending anything or keeping
 * state. Requests are made in two parts: a zero-filled header with its fields written at fixed
 * offsets, and for generation 1 a body of Base64 slots. The caller joins the two and must pass the
 * body's length to the header function. For replies, the size checks come before the bytes are
 * read, and a discovery reply is copied into a record whose layout serves both generations.
 */
#include "device/LandapMessage.h"

#include <algorithm>
#include <cstring>

namespace {

// Nothing is checked here: the buffer must already reach offset plus the span's size.
void putBytes(QByteArray& buffer, int offset, std::span<const std::uint8_t> bytes)
{
    std::memcpy(buffer.data() + offset, bytes.data(), bytes.size());
}

// Copies only the characters the slot has. The rest of its 64 bytes stay zero because slotsBody()
// starts from a zero-filled body.
void putSlot(QByteArray& body, int offset, const QByteArray& slot)
{
    std::memcpy(body.data() + offset, slot.constData(), std::size_t(slot.size()));
}

// Writes the 22 bytes both generations share. With the longer length, the stamp bytes 22-29 are
// still zero on return and makeCmdHead15() fills them.
QByteArray headerBase(int length, std::uint16_t seq, std::uint16_t op, const TZarvoReply& dest,
                      std::uint16_t version, std::uint16_t bodyLength)
{
    QByteArray h(length, '\0');
    h[0] = char(0xFD);
    h[1] = char(0xFD);
    LandapMessage::putLe16(h, LandapHeader::seq, seq);
    LandapMessage::putLe16(h, LandapHeader::op, op);
    putBytes(h, LandapHeader::destMac, dest.devMac());
    putBytes(h, LandapHeader::destIp, dest.devIp());
    h[LandapHeader::retStatus] = char(0x77);
    h[LandapHeader::retStatus + 1] = char(0x77);
    LandapMessage::putLe16(h, LandapHeader::protoVersion, version);
    LandapMessage::putLe16(h, LandapHeader::bodyLength, bodyLength);
    return h;
}

// Body of consecutive 64-byte slots; nothing when one text does not fit.
std::optional<QByteArray> slotsBody(int length, std::initializer_list<const QString*> texts)
{
    // The length must cover 64 bytes for each text, since putSlot() does not check. It may be
    // larger, as in setNetworkBody(), and the extra bytes start as zeros.
    QByteArray body(length, '\0');
    int offset = 0;
    for (const QString* text : texts) {
        // One text that is too long drops the whole body, so a half-filled request never gets out.
        const auto slot = LandapMessage::base64Slot(*text);
        if (!slot)
            return std::nullopt;
        putSlot(body, offset, *slot);
        offset += LandapMessage::kSlotLength;
    }
    return body;
}

} // namespace

// Overwrites two bytes that must already exist: 0x1234 is stored as 34 12.
void LandapMessage::putLe16(QByteArray& buffer, int offset, std::uint16_t value)
{
    buffer[offset] = char(value & 0xFF);
    buffer[offset + 1] = char(value >> 8);
}

void LandapMessage::putLe32(QByteArray& buffer, int offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        buffer[offset + i] = char((value >> (8 * i)) & 0xFF);
}

std::uint16_t LandapMessage::le16(const QByteArray& buffer, int offset)
{
    // The casts matter where char is signed: the byte A1 would otherwise be sign-extended, and A1
    // 00 would read as 0xFFA1 instead of 0x00A1.
    return std::uint16_t(std::uint8_t(buffer[offset]) | (std::uint8_t(buffer[offset + 1]) << 8));
}

QByteArray LandapMessage::makeCmdHead(std::uint16_t seq, std::uint16_t op, const TZarvoReply& dest,
                                      std::uint16_t bodyLength)
{
    return headerBase(LandapHeader::kLength, seq, op, dest, LandapHeader::kVersion, bodyLength);
}

QByteArray LandapMessage::makeCmdHead15(std::uint16_t seq, std::uint16_t op, const TZarvoReply& dest,
                                        std::uint16_t bodyLength, std::uint32_t stampSeconds,
                                        std::uint32_t stampMicros)
{
    QByteArray h = headerBase(LandapHeader::kLength15, seq, op, dest, LandapHeader::kVersion15, bodyLength);
    putLe32(h, LandapHeader::stampSeconds, stampSeconds);
    putLe32(h, LandapHeader::stampMicros, stampMicros);
    return h;
}

std::optional<QByteArray> LandapMessage::base64Slot(const QString& text)
{
    // The limit applies to the encoded size, and Base64 makes 4 characters of every 3 bytes begun:
    // 48 bytes give 64 characters and fit, 49 give 68 and do not. Letters outside ASCII take
    // several bytes each. An empty text is a valid, empty slot and not a failure.
    QByteArray b64 = text.toUtf8().toBase64();
    if (b64.size() > kSlotLength)
        return std::nullopt;
    return b64;
}

std::optional<QByteArray> LandapMessage::paddedSlot(const QString& text)
{
    auto slot = base64Slot(text);
    // base64Slot() has capped the size, so the padding length cannot be negative. "admin" encodes
    // to 8 characters and gets 56 zeros.
    if (slot)
        slot->append(QByteArray(kSlotLength - slot->size(), '\0'));
    return slot;
}

std::optional<QByteArray> LandapMessage::verifyBody(const QString& user, const QString& password)
{
    return slotsBody(128, {&user, &password});
}

std::optional<QByteArray> LandapMessage::changeBody(const QString& user, const QString& oldPassword,
                                                    const QString& newName, const QString& newPassword)
{
    return slotsBody(256, {&user, &oldPassword, &newName, &newPassword});
}

// The layout is the same as verifyBody()'s, so only the op in the header distinguishes the two
// requests.
std::optional<QByteArray> LandapMessage::commitBody(const QString& user, const QString& password)
{
    return slotsBody(128, {&user, &password});
}

std::optional<QByteArray> LandapMessage::setNetworkBody(const QString& user, const QString& password,
                                                        const TZarvoReply& settings)
{
    // 0xD9 is 217 bytes: two slots (128), 64 for the name, and the 25 record bytes 0x12A-0x142.
    auto body = slotsBody(0xD9, {&user, &password});
    if (!body)
        return std::nullopt;
    // The name as it stands (not Base64), then the record's bytes 0x12A-0x142 in record order with
    // the devFlags byte sent as 0.
    putBytes(*body, 128, settings.devName());
    // The +1 includes the DHCP byte itself. The next line must follow this copy, which would
    // otherwise put the flags back: offset 198 is 6 bytes into the block, record byte 0x130.
    putBytes(*body, 192, settings.field(TZarvoReply::kDevIp, TZarvoReply::kDevDhcp + 1 - TZarvoReply::kDevIp));
    (*body)[198] = 0;
    return body;
}

QByteArray LandapMessage::searchProbe()
{
    static const unsigned char bytes[] = {0xFD, 0xFD, 0x00, 0x00, 0xA1, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    // The explicit size is needed because the array contains zero bytes, and a plain C string
    // conversion would stop at the first one.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

QByteArray LandapMessage::searchProbe15()
{
    static const unsigned char bytes[] = {0xFD, 0xFD, 0x00, 0x00, 0xA1, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00,
                                          0x00, 0x00, 0xFF, 0x0F, 0x0F, 0x0F, 0x00, 0x00, 0x0F, 0x00};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TZarvoReply LandapMessage::recordFromReply(const QByteArray& datagram, bool generation15)
{
    TZarvoReply record;
    const auto* data = reinterpret_cast<const std::uint8_t*>(datagram.constData());
    const std::size_t size = std::size_t(datagram.size());
    if (generation15) {
        // The smaller of the two sizes protects both ends: no read past a short reply, no write
        // past the record.
        std::memcpy(record.bytes.data(), data, std::min(size, TZarvoReply::kSize));
        return record;
    }
    // A 100-byte reply gives 22 header bytes and 78 body bytes placed from kDevText1 on. A 10-byte
    // reply fills only part of the header, and the body step is skipped.
    const std::size_t header = std::min<std::size_t>(size, LandapHeader::kLength);
    std::memcpy(record.bytes.data(), data, header);
    if (size > header) {
        const std::size_t body = std::min<std::size_t>(size - header, kDiscoveryBodyLength);
        std::memcpy(record.bytes.data() + TZarvoReply::kDevText1, data + header, body);
    }
    return record;
}

bool LandapMessage::holdsRecorderFields(const QByteArray& datagram, bool generation15)
{
    // Record bytes up to and including the DHCP flag; a generation-1 reply has no bytes for the
    // record's 0x16-0x1D.
    constexpr qsizetype kRecordNeeded = qsizetype(TZarvoReply::kDevDhcp) + 1;
    // With the DHCP flag at 0x142, generation 1.5 needs 323 bytes. Generation 1 lacks the 8 bytes
    // between its header and the body's place in the record, so 315 are enough.
    const qsizetype needed = generation15 ? kRecordNeeded
                                          : kRecordNeeded - (qsizetype(TZarvoReply::kDevText1) - LandapHeader::kLength);
    return datagram.size() >= needed;
}

bool LandapMessage::isMessage(const QByteArray& datagram)
{
    // The size test comes first so that the two index reads are valid. The casts keep a signed
    // char from comparing as a negative number.
    return datagram.size() >= LandapHeader::kLength && std::uint8_t(datagram[0]) == 0xFD
        && std::uint8_t(datagram[1]) == 0xFD;
}

std::optional<std::uint16_t> LandapMessage::readOp(const QByteArray& datagram)
{
    // Six bytes are enough here, and readRetStatus() needs 18. Neither looks at the leading FD FD,
    // which is isMessage()'s part.
    if (datagram.size() < LandapHeader::op + 2)
        return std::nullopt;
    return le16(datagram, LandapHeader::op);
}

std::optional<std::uint16_t> LandapMessage::readRetStatus(const QByteArray& datagram)
{
    if (datagram.size() < LandapHeader::retStatus + 2)
        return std::nullopt;
    return le16(datagram, LandapHeader::retStatus);
}
