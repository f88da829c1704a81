#pragma once
// The simulated IP cameras (module "cameras", CAMERAS.md): their accounts, failure modes and
// request log, shared by the cameras' web interface (CameraModule.cpp) and the LANDAP socket of
// the landap module, which hands requests addressed to a LANDAP camera's MAC to answerLandap().

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <deque>
#include <vector>

namespace landapsim {
struct Header;
}

namespace camerasim {

struct CameraOptions {
    bool silent = false; // HTTP: accepts the connection and never answers; LANDAP: not heard
    bool http = true;    // false: nothing listens on port 80 (connections are refused)
    int lateMs = 0;      // every answer this late
    int error = 0;       // every HTTP request gets this status (0: off)

    QJsonObject toJson() const;
    bool set(const QString& key, const QJsonValue& value, QString* error);
};

struct Camera {
    QJsonObject config;
    QString ip;
    QByteArray mac; // 6 bytes; empty for a web camera configured without one
    QString model = QStringLiteral("IPCAM-1");
    bool landap = false; // protocolType "0"
    QString user = QStringLiteral("admin");
    QString password;
    CameraOptions options;
    int snapshots = 0; // pictures served so far
    std::deque<QJsonObject> log;

    QString macText() const;
    QJsonObject toJson() const;
    void addLog(const QJsonObject& entry);
};

// The simulated cameras; filled when the module starts, stable from then on.
std::vector<Camera>& cameras();
Camera* cameraByMac(const QByteArray& mac);
Camera* cameraByIp(const QString& ip);

// A LANDAP camera's answer to one configuration request.
struct LandapAnswer {
    int code = -1;     // the return code; -1 when the request was not carried out
    QByteArray reply;  // empty: no reply
    int delayMs = 0;
    QString note;      // for the landap module's log
};

// Carries out a generation-1 configuration request addressed to a LANDAP camera: verify (A3),
// change (A4) and commit (C0) of its administrator account. Other requests, 30-byte headers and
// a body length that does not match are not answered.
LandapAnswer answerLandap(Camera& camera, const landapsim::Header& header, const QByteArray& datagram);

} // namespace camerasim
