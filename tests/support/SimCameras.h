#pragma once
// One simulated IP camera for the simulator's "cameras" list (tests/sim/CAMERAS.md): its address,
// a MAC numbered by index, its model and protocol type ("0" LANDAP, "1" web page), its own
// password, and the account the recorder reports for it.

#include <QJsonObject>
#include <QString>

inline QJsonObject simCamera(const QString& ip, int index, const QString& model, const QString& protocolType,
                             const QString& password, const QString& reportUser, const QString& reportPassword)
{
    return QJsonObject{{"ip", ip},
                       {"mac", QStringLiteral("00:aa:bb:cc:dd:0%1").arg(index)},
                       {"brand", "Generic"},
                       {"model", model},
                       {"protocol", "1"},
                       {"protocolType", protocolType},
                       {"user", "admin"},
                       {"password", password},
                       {"reportUser", reportUser},
                       {"reportPassword", reportPassword}};
}
