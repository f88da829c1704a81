// Module "https": the configuration interface of every recorder on port 443 of its address,
// with a certificate made at start-up (and on "newcert"). See HTTPS.md.
#include "CameraWorld.h"
#include "HttpsRecorder.h"
#include "HttpsServer.h"
#include "HttpsTimeZones.h"
#include "SimModule.h"
#include "SimWorld.h"
#include "TestCerts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QSslCertificate>
#include <QSslKey>
#include <memory>
#include <optional>

namespace {

// The server's callback holds a bare pointer to the recorder. Members are destroyed in reverse
// order of declaration, so the recorder has to stay declared before the server to outlive it.
struct Served {
    std::unique_ptr<HttpsRecorder> recorder;
    std::unique_ptr<SimHttpsServer> server;
    QByteArray mac;
    QString ip;
};

struct HttpsSim {
    // Each HttpsRecorder gets a reference to this list, not a copy: a password changed through one
    // recorder is the one the others check.
    std::vector<HttpsCamera> cameras;
    std::vector<Served> recorders;
};

HttpsSim& sim()
{
    static HttpsSim s;
    return s;
}

// Goes through QVariant so that a number works like text: 1 and "1" both give "1". A missing or
// null value gives the fallback, while an empty string stays empty.
QString text(const QJsonObject& o, const char* name, const QString& fallback = {})
{
    const QJsonValue v = o.value(QLatin1String(name));
    return v.isUndefined() || v.isNull() ? fallback : v.toVariant().toString();
}

// "current" (the default), "expired" or "notyetvalid"; anything else is no validity.
std::optional<TestCerts::Validity> validityFrom(const QString& word)
{
    // The empty word covers both a configuration without "certificate" and a command that ends
    // after the MAC.
    if (word.isEmpty() || word == QLatin1String("current"))
        return TestCerts::Validity::Current;
    if (word == QLatin1String("expired"))
        return TestCerts::Validity::Expired;
    if (word == QLatin1String("notyetvalid"))
        return TestCerts::Validity::NotYetValid;
    return std::nullopt;
}

// Makes a self-signed certificate for the recorder's IP and puts it in place together with its
// fingerprint, so that state() reports the certificate being served. When none can be made, the
// former identity and fingerprint stay.
bool giveIdentity(Served& s, QString* error, TestCerts::Validity validity = TestCerts::Validity::Current)
{
    const TestCerts::Pem pem = TestCerts::selfSigned(QStringLiteral("HVQ-540L ") + s.ip, {s.ip}, error, validity);
    if (pem.isNull())
        return false;
    s.server->setIdentity(QSslCertificate(pem.cert, QSsl::Pem), QSslKey(pem.key, QSsl::Ec, QSsl::Pem));
    s.recorder->fingerprint = TestCerts::fingerprint(pem.cert);
    return true;
}

// Compares raw bytes, so the spelling of the MAC is left to simParseMac(). The pointer leads into
// the vector and holds until that list changes.
Served* servedByMac(const QString& macText)
{
    const QByteArray mac = simParseMac(macText);
    for (Served& s : sim().recorders)
        if (s.mac == mac)
            return &s;
    return nullptr;
}

QJsonObject fail(const QString& why)
{
    return {{QStringLiteral("error"), why}};
}

// Reads the cameras, loads the zone lists if there is a recorder to need them, then builds and
// opens one server per recorder. The first failure ends the start with false.
bool start(const QJsonObject& config, SimWorld& world, QString* error)
{
    HttpsSim& s = sim();
    // The servers go before the application object and the world do.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { sim().recorders.clear(); });
    for (const QJsonValue& v : config.value(QStringLiteral("cameras")).toArray()) {
        const QJsonObject o = v.toObject();
        HttpsCamera c;
        c.ip = text(o, "ip");
        c.mac = text(o, "mac");
        c.brand = text(o, "brand", QStringLiteral("Generic"));
        c.model = text(o, "model", QStringLiteral("IPCAM-1"));
        c.protocol = text(o, "protocol", QStringLiteral("1"));
        c.protocolType = text(o, "protocolType", QStringLiteral("1"));
        c.user = text(o, "user", QStringLiteral("admin"));
        c.password = text(o, "password");
        c.reportUser = text(o, "reportUser");
        c.reportPassword = text(o, "reportPassword");
        s.cameras.push_back(c);
    }
    // The recorders' zone lists are the wizard's own (HttpsTimeZones.h).
    if (!world.recorders.empty() && !httpszones::load(httpszones::defaultLangDir(), error))
        return false;
    for (const SimRecorder& r : world.recorders) {
        // A recorder is served unless its configuration says "https": false.
        if (!r.config.value(QStringLiteral("https")).toBool(true))
            continue;
        Served served;
        served.mac = r.mac;
        served.ip = r.ip;
        served.recorder = std::make_unique<HttpsRecorder>(world, r.mac, s.cameras);
        // Points at the heap object, which stays where it is when served is moved into the list
        // below.
        HttpsRecorder* handler = served.recorder.get();
        served.server = std::make_unique<SimHttpsServer>(
            [handler](const SimHttpRequest& request) { return handler->handle(request); });
        const auto validity = validityFrom(text(r.config, "certificate"));
        if (!validity) {
            *error = QStringLiteral("certificate: current, expired or notyetvalid");
            return false;
        }
        // The identity is set before listen(), so the first connection already finds a
        // certificate.
        if (!giveIdentity(served, error, *validity))
            return false;
        const int port = r.config.value(QStringLiteral("httpsPort")).toInt(443);
        if (!served.server->listen(QHostAddress(r.ip), quint16(port), error))
            return false;
        s.recorders.push_back(std::move(served));
    }
    return true;
}

// One entry per recorder under its MAC with colons, and beside them the camera list under
// "cameras".
QJsonValue state(const SimWorld&)
{
    QJsonObject o;
    for (const Served& s : sim().recorders)
        o.insert(QString::fromLatin1(s.mac.toHex(':')), s.recorder->state());
    QJsonArray cameras;
    for (const HttpsCamera& c : sim().cameras) {
        // A simulated camera's account is the camera's own (CAMERAS.md).
        HttpsCamera shown = c;
        if (const camerasim::Camera* live = camerasim::cameraByIp(c.ip)) {
            shown.user = live->user;
            shown.password = live->password;
        }
        cameras.append(shown.toJson());
    }
    o.insert(QStringLiteral("cameras"), cameras);
    return o;
}

// words holds the verb, the MAC and the arguments. value() gives an empty string past the end, so
// short commands need no length checks and fail in the checks on content.
QJsonValue command(SimWorld&, const QStringList& words)
{
    const QString verb = words.value(0);
    // "all" counts for option alone. After the check below, target can be null there and nowhere
    // else, which is why the other verbs use it without asking.
    const bool all = verb == QLatin1String("option") && words.value(1) == QLatin1String("all");
    Served* target = servedByMac(words.value(1));
    if (!target && !all)
        return fail(QStringLiteral("usage: newcert|option|disk|log|clearlog <mac> ..."));
    QString error;
    if (verb == QLatin1String("newcert")) {
        const auto validity = validityFrom(words.value(2));
        if (!validity)
            return fail(QStringLiteral("newcert <mac> [current|expired|notyetvalid]"));
        if (!giveIdentity(*target, &error, *validity))
            return fail(error);
        // Connections kept alive would still show the old certificate.
        target->server->dropConnections();
        return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("fingerprint"), target->recorder->fingerprint}};
    }
    if (verb == QLatin1String("option")) {
        for (Served& s : sim().recorders) {
            // With "all" each recorder gets the option; otherwise the loop passes over every one
            // but the target.
            if (!all && &s != target)
                continue;
            if (!s.recorder->setOption(words.value(2), words.mid(3), &error))
                return fail(error);
        }
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    if (verb == QLatin1String("disk")) {
        bool ok = false;
        const int bay = words.value(2).toInt(&ok);
        // ok tells two failures apart: a bay that is no number gets the usage text, anything else
        // the reason from changeDisk().
        if (!ok || !target->recorder->changeDisk(bay, words.mid(3), &error))
            return fail(ok ? error : QStringLiteral("disk <mac> <bay> key=value..."));
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    if (verb == QLatin1String("log"))
        return target->recorder->log();
    if (verb == QLatin1String("clearlog")) {
        target->recorder->clearLog();
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    return fail(QStringLiteral("unknown command"));
}

// The initializer runs during static initialization and registers the module's three functions
// under its name.
const bool registered = registerSimModule({QStringLiteral("https"), start, state, command});

} // namespace
