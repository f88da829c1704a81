/*
 * Turns LANDAP bytes into values and back, and does the generation 1.5 cryptography. parseHeader()
 * and buildHeader() mirror each other on top of the little-endian helpers, while the slot
 * functions handle fixed-width text. For a generation 1.5 message, the header's two stamp numbers
 * feed both stampText(), which goes into passwordProof(), and stampIv(), which starts aes256Ctr().
 * Nothing here keeps state between calls, and the number helpers leave bounds checks to their
 * callers.
 */
#include "LandapCodec.h"

#include <QHostAddress>
#include <openssl/evp.h>
#include <memory>

namespace landapsim {

quint16 readLe16(const QByteArray& bytes, int offset)
{
    // The quint8 casts stop sign extension: the bytes 80 00 must give 0x0080, not 0xFF80.
    return quint16(quint8(bytes[offset]) | (quint8(bytes[offset + 1]) << 8));
}

quint32 readLe32(const QByteArray& bytes, int offset)
{
    return quint32(readLe16(bytes, offset)) | (quint32(readLe16(bytes, offset + 2)) << 16);
}

void putLe16(QByteArray& bytes, int offset, quint16 value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}

void putLe32(QByteArray& bytes, int offset, quint32 value)
{
    putLe16(bytes, offset, quint16(value & 0xFFFF));
    putLe16(bytes, offset + 2, quint16(value >> 16));
}

std::optional<Header> parseHeader(const QByteArray& datagram)
{
    // The length test comes first because the fixed fields below are read up to byte 21 unchecked.
    if (datagram.size() < kHeaderLength || quint8(datagram[0]) != 0xFD || quint8(datagram[1]) != 0xFD)
        return std::nullopt;
    Header h;
    h.seq = readLe16(datagram, 2);
    h.op = readLe16(datagram, 4);
    h.destMac = datagram.mid(6, 6);
    h.destIp = datagram.mid(12, 4);
    h.retStatus = readLe16(datagram, 16);
    h.protoVersion = readLe16(datagram, 18);
    h.bodyLength = readLe16(datagram, 20);
    if (h.protoVersion == kProto15) {
        // Only protoVersion tells which header this is, so the second length test has to wait
        // until it has been read.
        if (datagram.size() < kHeaderLength15)
            return std::nullopt;
        h.stampSeconds = readLe32(datagram, 22);
        h.stampMicros = readLe32(datagram, 26);
    }
    return h;
}

QByteArray buildHeader(const Header& h)
{
    // The length follows from h.protoVersion, so the caller must set that before building.
    QByteArray out(h.length(), '\0');
    out[0] = char(0xFD);
    out[1] = char(0xFD);
    putLe16(out, 2, h.seq);
    putLe16(out, 4, h.op);
    // fixedField() makes the replacement exactly as long as the gap; any other length would shift
    // the fields behind it.
    out.replace(6, 6, fixedField(h.destMac, 6));
    out.replace(12, 4, fixedField(h.destIp, 4));
    putLe16(out, 16, h.retStatus);
    putLe16(out, 18, h.protoVersion);
    putLe16(out, 20, h.bodyLength);
    if (h.protoVersion == kProto15) {
        putLe32(out, 22, h.stampSeconds);
        putLe32(out, 26, h.stampMicros);
    }
    return out;
}

QString ipText(const QByteArray& four)
{
    if (four.size() != 4)
        return QStringLiteral("0.0.0.0");
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quint8(four[0]))
        .arg(quint8(four[1]))
        .arg(quint8(four[2]))
        .arg(quint8(four[3]));
}

QByteArray ipBytes(const QString& text)
{
    QByteArray out(4, '\0');
    bool ok = false;
    const quint32 v = QHostAddress(text).toIPv4Address(&ok);
    if (ok) {
        out[0] = char(v >> 24);
        out[1] = char(v >> 16);
        out[2] = char(v >> 8);
        out[3] = char(v);
    }
    return out;
}

QByteArray slotText(const QByteArray& slot)
{
    const qsizetype end = slot.indexOf('\0');
    return end < 0 ? slot : slot.left(end);
}

std::optional<QByteArray> decodeBase64Slot(const QByteArray& slot)
{
    // The abort option turns stray characters into a failure instead of skipping them. A slot that
    // starts with a zero byte decodes to an empty text, which is no failure.
    const auto result = QByteArray::fromBase64Encoding(
        slotText(slot), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

QByteArray fixedField(const QByteArray& text, int width)
{
    QByteArray out = text.left(width);
    out.append(QByteArray(width - out.size(), '\0'));
    return out;
}

QByteArray stampText(quint32 seconds, quint32 micros)
{
    // A zero part adds no digit and nothing separates the parts: 0x1A and 0x2B give "1A2B", 0x1A
    // and 0 give "1A".
    auto part = [](quint32 v) { return v == 0 ? QByteArray() : QByteArray::number(v, 16).toUpper(); };
    return part(seconds) + part(micros);
}

QByteArray passwordProof(const QByteArray& password, const QByteArray& stamp)
{
    const QByteArray text = password + ':' + stamp;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.constData(), size_t(text.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex().toUpper();
}

QByteArray aesKey(const QByteArray& password, const QByteArray& mac)
{
    // The colon and the MAC's digits take 13 bytes, so a 19-byte password fills the key exactly. A
    // longer one pushes MAC digits off the end, a shorter one leaves zeros there.
    return fixedField(password + ':' + mac.toHex().toUpper(), 32);
}

QByteArray stampIv(const QByteArray& six, quint32 seconds, quint32 micros)
{
    // Layout: two zero bytes, the six bytes at 2 to 7, seconds at 8 to 11, micros at 12 to 15,
    // both little-endian.
    QByteArray iv(16, '\0');
    iv.replace(2, 6, fixedField(six, 6));
    putLe32(iv, 8, seconds);
    putLe32(iv, 12, micros);
    return iv;
}

std::optional<QByteArray> aes256Ctr(const QByteArray& key, const QByteArray& iv, const QByteArray& data)
{
    // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so shorter arrays must be
    // turned away here.
    if (key.size() != 32 || iv.size() != 16)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                              reinterpret_cast<const unsigned char*>(iv.constData()))
               != 1)
        return std::nullopt;
    QByteArray out(data.size() + 16, '\0');
    int produced = 0;
    if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &produced,
                          reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()))
        != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + produced, &tail) != 1)
        return std::nullopt;
    out.resize(produced + tail);
    return out;
}

} // namespace landapsim
