#pragma once
// One recorder's HTTPS configuration interface: the state behind the /config/ and /live/
// requests (disk bays and formatting, cameras and channels, time zone, cloud registration,
// login key, recording) and the failure modes a test can switch on.

#include "HttpsServer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

struct SimWorld;
struct SimRecorder;

struct HttpsDisk {
    QString storageId;
    QString deviceName;
    QString model;
    QString product;
    QString type = QStringLiteral("SATA");
    QString fileSystem;
    qint64 capacityMB = 0;
    qint64 usedMB = 0;
    int status = 0;
    int partitions = 0;
    int plug = 0;
    int ready = 0;

    bool present() const { return !deviceName.isEmpty(); }
    void apply(const QJsonObject& o); // keys of the configuration's disk bay object
    QJsonObject toJson() const;
};

struct HttpsCamera {
    QString ip, mac, brand, model, protocol, protocolType;
    QString user, password;             // the camera's own administrator account
    QString reportUser, reportPassword; // what the recorder's discovery lists
    QJsonObject toJson() const;
};

struct HttpsChannel {
    QString model, ip, mac, brand, protocol, protocolType, account, password;
    bool used = false;
    QJsonObject toJson() const;
};

// The cloud-portal identity of a recorder (what /config/myzarvoportal names and the portal checks).
struct HttpsPortalIdentity {
    QString access, url, number, dfp, model, localHyperlink;
    static HttpsPortalIdentity of(const SimWorld& world, const SimRecorder& recorder);
};

class HttpsRecorder {
public:
    HttpsRecorder(SimWorld& world, const QByteArray& mac, std::vector<HttpsCamera>& cameras);

    SimHttpResponse handle(const SimHttpRequest& request);

    // option <name> <words...>; false with an error text for an unknown option or bad words.
    bool setOption(const QString& name, const QStringList& words, QString* error);
    bool changeDisk(int bay, const QStringList& assignments, QString* error);
    QJsonArray log() const { return m_log; }
    void clearLog() { m_log = QJsonArray(); }
    QJsonObject state() const;

    QString fingerprint;

private:
    SimRecorder* recorder() const;
    void resetToStart();
    bool authorized(const SimHttpRequest& request, QString* user) const;
    SimHttpResponse route(const SimHttpRequest& request);
    SimHttpResponse storageInfo(const SimHttpRequest& request);
    SimHttpResponse storageFormat(const SimHttpRequest& request);
    SimHttpResponse formatPoll();
    SimHttpResponse regInfo(const SimHttpRequest& request);
    SimHttpResponse discovery() const;
    SimHttpResponse addChannel(const SimHttpRequest& request);
    SimHttpResponse deleteChannel(const SimHttpRequest& request);
    SimHttpResponse channelList() const;
    SimHttpResponse factoryReset();
    SimHttpResponse dateTime(const SimHttpRequest& request);
    SimHttpResponse timeZoneList(const SimHttpRequest& request) const;
    SimHttpResponse changeCameraPassword(const SimHttpRequest& request);
    SimHttpResponse detectCamera(const SimHttpRequest& request) const;
    HttpsCamera* cameraAt(const QString& ip);

    SimWorld& m_world;
    QByteArray m_mac;
    std::vector<HttpsCamera>& m_cameras;
    QJsonArray m_log;

    // state that a factory reset restores
    bool m_registered = false;
    QString m_accountEmail, m_accountPassword;
    bool m_hasAccount = false;
    int m_zone = 13;
    bool m_recording = false;
    QString m_loginKey;
    HttpsChannel m_channels[9];
    int m_resetCount = 0;

    // disks and formatting
    HttpsDisk m_disks[2];
    QString m_dataMatch;
    struct Format {
        bool started = false; // ever
        bool active = false;
        bool raid = false;
        QList<int> bays;
        int progress = 0;
        int polls = 0;
        int last = -1;
    } m_format;

    // failure modes
    struct Options {
        int errorCode = 0;
        QByteArray errorPath;
        QByteArray redirect, redirectPath;
        int slowMs = 0;
        bool hangUp = false;
        QByteArray hangUpPath;
        int formatStep = 25;
        int formatFailBay = -1;
        bool tzRefuse = false;
        bool changePassUnsupported = false;
    } m_options;
};
