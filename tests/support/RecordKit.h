#pragma once
// Records the tests of every folder build: a recorder's discovery record with the fields a test
// names, the cameras it found, and the disk records of the recorder's bays. Built from the text forms the tests read
// best, without the product's own conversions.

#include "device/TCameraInfo.h"
#include "device/THddInfo.h"
#include "device/TMyzarvoInfo.h"
#include "device/TZarvoReply.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

// A recorder's discovery record; fields not given stay zero. Converts to TZarvoReply:
//   TZarvoReply r = RecorderRecord().mac("00:11:22:aa:bb:cc").ip("10.213.0.2").protocolLowByte(3);
class RecorderRecord {
public:
    RecorderRecord& mac(const QString& text) // "00:11:22:aa:bb:cc"
    {
        const QByteArray bytes = QByteArray::fromHex(text.toLatin1().replace(':', QByteArray()));
        std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), qsizetype(m_reply.devMac().size())), m_reply.devMac().begin());
        return *this;
    }
    RecorderRecord& ip(const QString& text) { return address(m_reply.devIp(), text); } // "10.213.0.2"
    RecorderRecord& netmask(const QString& text) { return address(m_reply.devNetmask(), text); }
    RecorderRecord& gateway(const QString& text) { return address(m_reply.devGateway(), text); }
    RecorderRecord& dns1(const QString& text) { return address(m_reply.devDns1(), text); }
    // 1: the recorder takes its address by DHCP; 0: a fixed one.
    RecorderRecord& dhcp(int value)
    {
        m_reply.devDhcp() = std::uint8_t(value);
        return *this;
    }
    // The low byte of the protocol version: 1 for a LANDAP 1 recorder, 3 for LANDAP 1.5.
    RecorderRecord& protocolLowByte(std::uint8_t value)
    {
        m_reply.bytes[0x12] = value;
        return *this;
    }
    RecorderRecord& model(const QByteArray& text)
    {
        TZarvoReply::setText(m_reply.devModel(), text);
        return *this;
    }

    operator TZarvoReply() const { return m_reply; }

private:
    RecorderRecord& address(std::span<std::uint8_t> field, const QString& text)
    {
        const quint32 value = QHostAddress(text).toIPv4Address();
        const std::uint8_t bytes[4] = {std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8),
                                       std::uint8_t(value)};
        std::copy(std::begin(bytes), std::end(bytes), field.begin());
        return *this;
    }

    TZarvoReply m_reply;
};

// A recorder at 10.213.0.<lastIpByte>, MAC 00:11:22:33:44:<lastMacByte>, with the given low
// byte of the protocol version.
inline TZarvoReply recorderAt(int lastIpByte, int lastMacByte, int protoLowByte = 1)
{
    return RecorderRecord()
        .ip(QStringLiteral("10.213.0.%1").arg(int(std::uint8_t(lastIpByte))))
        .mac(QStringLiteral("00:11:22:33:44:%1").arg(int(std::uint8_t(lastMacByte)), 2, 16, QLatin1Char('0')))
        .protocolLowByte(std::uint8_t(protoLowByte));
}

// A recorder on a small office network, as the network step shows it: 192.168.0.120/24 unless
// another address is given, gateway 192.168.0.1, DNS 192.168.0.2, DHCP on (1) or off (0).
inline TZarvoReply networkRecord(int dhcp, const QString& ip = QStringLiteral("192.168.0.120"))
{
    return RecorderRecord()
        .mac(QStringLiteral("00:11:22:33:44:5a"))
        .ip(ip)
        .netmask(QStringLiteral("255.255.255.0"))
        .gateway(QStringLiteral("192.168.0.1"))
        .dns1(QStringLiteral("192.168.0.2"))
        .protocolLowByte(1)
        .dhcp(dhcp);
}

// The i-th camera a recorder found (192.168.1.<20+i>), with the given login user (a password
// with it) and whether it is chosen to be added to the recorder.
inline TCameraInfo cameraAt(int i, const QString& user, bool selected)
{
    TCameraInfo c;
    c.isAdded = selected;
    c.ip = QStringLiteral("192.168.1.%1").arg(20 + i);
    c.mac = QStringLiteral("00:aa:bb:cc:dd:%1").arg(i, 2, 10, QLatin1Char('0'));
    c.modelName = QStringLiteral("HVQ-CAM%1 Outdoor Bullet").arg(i);
    c.userName = user;
    c.passWord = user.isEmpty() ? QString() : QStringLiteral("pw");
    c.protocolType = QStringLiteral("1");
    return c;
}

// A bay holding a disk: named, plugged, with one partition in the given state.
inline THddInfo diskIn(int bay, const QString& name, const QString& status = QStringLiteral("6"))
{
    THddInfo d;
    d.storageid = QString::number(bay);
    d.type = QStringLiteral("SATA");
    d.deviceName = name;
    d.modelName = QStringLiteral("HVD-1000A");
    d.product = QStringLiteral("HVD-1000A-7K01");
    d.usedPartition = QStringLiteral("1");
    d.partitions = QStringLiteral("1");
    d.partitionInfos = {TPartition{QStringLiteral("953869"), QStringLiteral("0"), QStringLiteral("953869"),
                                   QStringLiteral("0"), status, QString()}};
    d.plug = QStringLiteral("1");
    d.ready = QStringLiteral("1");
    d.checked = !name.isEmpty();
    return d;
}

// An empty bay as the recorder reports it.
inline THddInfo emptyBay(int bay)
{
    THddInfo d;
    d.storageid = QString::number(bay);
    d.type = QString();
    d.deviceName = QString();
    d.modelName = QString();
    d.product = QString();
    d.usedPartition = QStringLiteral("0");
    d.partitions = QStringLiteral("0");
    d.plug = QStringLiteral("0");
    d.ready = QStringLiteral("0");
    return d;
}

// A disk that is plugged in but has no device name yet.
inline THddInfo pluggedUnnamed(int bay)
{
    THddInfo d = emptyBay(bay);
    d.plug = QStringLiteral("1");
    return d;
}

// The recorder's portal answer as the finishing shortcuts read it; an absent field is nullopt.
inline TMyzarvoInfo portalAnswer(std::optional<QString> access, std::optional<QString> status,
                                 std::optional<QString> number, std::optional<QString> url,
                                 std::optional<QString> link = {})
{
    TMyzarvoInfo info;
    info.access = std::move(access);
    info.status = std::move(status);
    info.portal_number = std::move(number);
    info.portal_url = std::move(url);
    info.localhyperlink = std::move(link);
    return info;
}

// A portal answer of a recorder with cloud access, registered, under the given number.
inline TMyzarvoInfo withAccess(const QString& number, const QString& url = QStringLiteral("portal.example"))
{
    return portalAnswer(QStringLiteral("1"), QStringLiteral("1"), number, url);
}
