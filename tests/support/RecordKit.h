#pragma once
// Records the tests of every folder build: a recorder's discovery record with the fields a test
// names, and the disk records of the recorder's bays. Built from the text forms the tests read
// best, without the product's own conversions.

#include "device/THddInfo.h"
#include "device/TZarvoReply.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <algorithm>
#include <cstdint>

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
    RecorderRecord& ip(const QString& text) // "10.213.0.2"
    {
        const quint32 address = QHostAddress(text).toIPv4Address();
        const std::uint8_t bytes[4] = {std::uint8_t(address >> 24), std::uint8_t(address >> 16), std::uint8_t(address >> 8),
                                       std::uint8_t(address)};
        std::copy(std::begin(bytes), std::end(bytes), m_reply.devIp().begin());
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
