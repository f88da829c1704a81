#pragma once
// The simulated LAN: recorders and their settings as state that the modules share (a password
// changed over LANDAP is the one the HTTPS interface checks afterwards).
//
// Configuration ("recorders" array), each entry:
//   { "mac": "00:11:22:33:44:55", "ip": "10.213.0.2", "model": "HVQ-540L", "name": "NVR-1",
//     "firmware": "1.0.0", "generation": "1" | "1.5", "user": "admin", "password": "",
//     "netmask": "255.255.255.0", "gateway": "10.213.0.1", "dns1": "...", "dns2": "...",
//     "dhcp": true, "httpPort": 80 }
// Modules add their own keys to the same entries and keep their own extra state.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <vector>

struct SimRecorder {
    QJsonObject config;   // the entry as given, for module-specific keys
    QByteArray mac;       // 6 bytes
    QString ip;
    QString model = QStringLiteral("HVQ-540L");
    QString name;
    QString firmware = QStringLiteral("1.0.0");
    bool generation15 = false;
    QString user = QStringLiteral("admin");
    QString password;
    QString netmask = QStringLiteral("255.255.255.0");
    QString gateway;
    QString dns1;
    QString dns2;
    bool dhcp = true;
    int httpPort = 80;

    QString macText() const; // lower-case, colon separated
    QJsonObject toJson() const;
};

struct SimWorld {
    QJsonObject config;
    std::vector<SimRecorder> recorders;

    SimRecorder* recorderByMac(const QByteArray& mac);
    SimRecorder* recorderByIp(const QString& ip);
};

// Parses "00:11:22:33:44:55" (or with "-") into 6 bytes; empty on error.
QByteArray simParseMac(const QString& text);
