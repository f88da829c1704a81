#pragma once
// The 342-byte record of one device found on the local network. Its body has the layout of a
// LANDAP discovery reply's body, so a reply is copied into it byte for byte. Multi-byte numbers
// keep their wire order; texts end at the first NUL or at the field's width.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

struct TZarvoReply {
    static constexpr std::size_t kSize = 0x156; // 342

    // Field offsets and widths.
    enum : std::size_t {
        kDevHeader = 0x000, kDevHeaderLen = 30,
        kDevText1 = 0x01E, kDevText1Len = 64,
        kDevText2 = 0x05E, kDevText2Len = 64,
        kDevModel = 0x09E, kDevModelLen = 32,
        kDevFirmware = 0x0BE, kDevFirmwareLen = 32,
        kDevRaw1 = 0x0DE, kDevRaw1Len = 2,
        kDevRaw2 = 0x0E0, kDevRaw2Len = 4,
        kDevMac = 0x0E4, kDevMacLen = 6,
        kDevName = 0x0EA, kDevNameLen = 64,
        kDevIp = 0x12A, kDevIpLen = 4,
        kDevPort = 0x12E, kDevPortLen = 2,
        kDevFlags = 0x130,
        kDevFlags2 = 0x131,
        kDevNetmask = 0x132, kDevNetmaskLen = 4,
        kDevGateway = 0x136, kDevGatewayLen = 4,
        kDevDns1 = 0x13A, kDevDns1Len = 4,
        kDevDns2 = 0x13E, kDevDns2Len = 4,
        kDevDhcp = 0x142,
        kDevText3 = 0x143, kDevText3Len = 16,
        kDevRaw3 = 0x153, kDevRaw3Len = 2,
        kDevRaw4 = 0x155,
    };

    std::array<std::uint8_t, kSize> bytes{}; // zero-filled

    // Views of the fields.
    std::span<std::uint8_t> field(std::size_t offset, std::size_t width) { return {bytes.data() + offset, width}; }
    std::span<const std::uint8_t> field(std::size_t offset, std::size_t width) const
    {
        return {bytes.data() + offset, width};
    }
    std::span<std::uint8_t> devHeader() { return field(kDevHeader, kDevHeaderLen); }
    std::span<const std::uint8_t> devHeader() const { return field(kDevHeader, kDevHeaderLen); }
    std::span<std::uint8_t> devModel() { return field(kDevModel, kDevModelLen); }
    std::span<const std::uint8_t> devModel() const { return field(kDevModel, kDevModelLen); }
    std::span<std::uint8_t> devFirmware() { return field(kDevFirmware, kDevFirmwareLen); }
    std::span<const std::uint8_t> devFirmware() const { return field(kDevFirmware, kDevFirmwareLen); }
    std::span<std::uint8_t> devMac() { return field(kDevMac, kDevMacLen); }
    std::span<const std::uint8_t> devMac() const { return field(kDevMac, kDevMacLen); }
    std::span<std::uint8_t> devName() { return field(kDevName, kDevNameLen); }
    std::span<const std::uint8_t> devName() const { return field(kDevName, kDevNameLen); }
    std::span<std::uint8_t> devIp() { return field(kDevIp, kDevIpLen); }
    std::span<const std::uint8_t> devIp() const { return field(kDevIp, kDevIpLen); }
    std::span<std::uint8_t> devPort() { return field(kDevPort, kDevPortLen); }
    std::span<const std::uint8_t> devPort() const { return field(kDevPort, kDevPortLen); }
    std::uint8_t& devFlags() { return bytes[kDevFlags]; }
    std::uint8_t devFlags() const { return bytes[kDevFlags]; }
    std::uint8_t& devFlags2() { return bytes[kDevFlags2]; }
    std::uint8_t devFlags2() const { return bytes[kDevFlags2]; }
    std::span<std::uint8_t> devNetmask() { return field(kDevNetmask, kDevNetmaskLen); }
    std::span<const std::uint8_t> devNetmask() const { return field(kDevNetmask, kDevNetmaskLen); }
    std::span<std::uint8_t> devGateway() { return field(kDevGateway, kDevGatewayLen); }
    std::span<const std::uint8_t> devGateway() const { return field(kDevGateway, kDevGatewayLen); }
    std::span<std::uint8_t> devDns1() { return field(kDevDns1, kDevDns1Len); }
    std::span<const std::uint8_t> devDns1() const { return field(kDevDns1, kDevDns1Len); }
    std::span<std::uint8_t> devDns2() { return field(kDevDns2, kDevDns2Len); }
    std::span<const std::uint8_t> devDns2() const { return field(kDevDns2, kDevDns2Len); }
    std::uint8_t& devDhcp() { return bytes[kDevDhcp]; }
    std::uint8_t devDhcp() const { return bytes[kDevDhcp]; }

    // A text field read up to its first NUL or its width, whichever comes first.
    static QByteArray textBytes(std::span<const std::uint8_t> f)
    {
        std::size_t n = 0;
        while (n < f.size() && f[n] != 0)
            ++n;
        return QByteArray(reinterpret_cast<const char*>(f.data()), qsizetype(n));
    }
    static QString text(std::span<const std::uint8_t> f) { return QString::fromUtf8(textBytes(f)); }

    // Writes a text into a field: cut at the width, the rest zero-filled.
    static void setText(std::span<std::uint8_t> f, const QByteArray& value)
    {
        std::memset(f.data(), 0, f.size());
        std::memcpy(f.data(), value.constData(), std::min<std::size_t>(f.size(), std::size_t(value.size())));
    }

    // Byte 0x12 of the copied header: the low byte of the protocol version (3: generation 1.5).
    std::uint8_t protoVersionLowByte() const { return bytes[0x12]; }
    // The LANDAP generation of the device, chosen per exchange: "3" in lower-case hex is 1.5.
    bool isGeneration15() const { return QString::number(bytes[0x12], 16) == QLatin1String("3"); }

    bool operator==(const TZarvoReply&) const = default;
};

static_assert(sizeof(TZarvoReply) == TZarvoReply::kSize);
