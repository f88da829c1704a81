/*
 * Reads MAC addresses from text, writes a recorder's settings as JSON and finds recorders in the
 * shared world. Both lookups walk the vector in order, so the first match wins.
 */
#include "SimWorld.h"

#include <QJsonValue>

QByteArray simParseMac(const QString& text)
{
    QString t = text;
    // Separators go first, so "00-11-22-33-44-55" and "001122334455" pass the length check alike
    // and give the same 6 bytes.
    t.remove(u':').remove(u'-');
    if (t.size() != 12)
        return {};
    QByteArray bytes = QByteArray::fromHex(t.toLatin1());
    return bytes.size() == 6 ? bytes : QByteArray();
}

QString SimRecorder::macText() const
{
    return QString::fromLatin1(mac.toHex(':'));
}

QJsonObject SimRecorder::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("mac")] = macText();
    o[QStringLiteral("ip")] = ip;
    o[QStringLiteral("model")] = model;
    o[QStringLiteral("name")] = name;
    o[QStringLiteral("firmware")] = firmware;
    o[QStringLiteral("generation")] = generation15 ? QStringLiteral("1.5") : QStringLiteral("1");
    o[QStringLiteral("user")] = user;
    o[QStringLiteral("password")] = password;
    o[QStringLiteral("netmask")] = netmask;
    o[QStringLiteral("gateway")] = gateway;
    o[QStringLiteral("dns1")] = dns1;
    o[QStringLiteral("dns2")] = dns2;
    o[QStringLiteral("dhcp")] = dhcp;
    o[QStringLiteral("httpPort")] = httpPort;
    return o;
}

// The pointer leads into the recorders vector: changes through it reach all modules, and adding or
// removing recorders can make it invalid. It is null when no MAC matches.
SimRecorder* SimWorld::recorderByMac(const QByteArray& mac)
{
    for (SimRecorder& r : recorders)
        if (r.mac == mac)
            return &r;
    return nullptr;
}

SimRecorder* SimWorld::recorderByIp(const QString& ip)
{
    for (SimRecorder& r : recorders)
        if (r.ip == ip)
            return &r;
    return nullptr;
}
