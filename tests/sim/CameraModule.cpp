// Module "cameras": the IP cameras of the configuration's "cameras" array on their lab addresses
// (CAMERAS.md). Web cameras answer on port 80; LANDAP cameras (protocolType "0") answer LANDAP
// verify and change requests through the landap module's socket (CameraWorld.h) and serve their
// snapshots on port 80.
#include "CameraHttpServer.h"
#include "CameraWorld.h"
#include "Lab.h"
#include "SimModule.h"
#include "SimWorld.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>
#include <memory>

namespace camerasim {
namespace {

constexpr quint16 kHttpPort = 80;

// Runs parallel to cameras(): the server at an index belongs to the camera at the same index.
std::vector<std::unique_ptr<CameraHttpServer>>& servers()
{
    static std::vector<std::unique_ptr<CameraHttpServer>> list;
    return list;
}

// A missing or null value gives the fallback, an empty string is kept as it is. Numbers are turned
// into text, so a protocolType of 0 and one of "0" read the same.
QString text(const QJsonObject& o, const char* name, const QString& fallback = {})
{
    const QJsonValue v = o.value(QLatin1String(name));
    return v.isUndefined() || v.isNull() ? fallback : v.toVariant().toString();
}

// A picture of the camera's "scene": colours from its MAC, a bar that moves with every snapshot.
QByteArray snapshot(const Camera& camera)
{
    QImage image(320, 240, QImage::Format_RGB32);
    // A web camera may have no MAC; its address then supplies the bytes.
    const QByteArray seed = camera.mac.isEmpty() ? camera.ip.toLatin1() : camera.mac;
    // The last byte sets red in 64 to 191, the one before it green in 96 to 223. A MAC ending in
    // 0x12 0x34 gives red 64 + 52 = 116 and green 96 + 18 = 114. The cast to quint8 matters where
    // char is signed: 0x90 would otherwise count as -112 and give a red of -48.
    const QColor sky(64 + quint8(seed.at(seed.size() - 1)) % 128, 96 + quint8(seed.at(seed.size() - 2)) % 128, 200);
    image.fill(sky);
    QPainter painter(&image);
    painter.fillRect(0, 160, 320, 80, QColor(70, 110, 60));
    // The bar moves 16 pixels per picture and is back at the same place after 20. The count is
    // raised before drawing, so the first picture has it at x = 16.
    painter.fillRect((camera.snapshots * 16) % 320, 100, 40, 80, QColor(200, 60, 40));
    // The painter must let go of the image before it is encoded.
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(80);
    if (!writer.write(image))
        return {};
    return buffer.data();
}

// Compares the Basic credentials with the camera's present user and password. The user is handed
// back even when the login is wrong, so the log can name who tried; it stays empty when the header
// is missing or has no colon.
bool authorized(const Camera& camera, const SimHttpRequest& request, QString* user)
{
    const QByteArray value = request.header("authorization");
    if (!value.startsWith("Basic "))
        return false;
    const QByteArray decoded = QByteArray::fromBase64(value.mid(6).trimmed());
    // The first colon divides the two, so a password may contain more of them: "admin:a:b" means
    // user "admin" with password "a:b".
    const qsizetype colon = decoded.indexOf(':');
    if (colon < 0)
        return false;
    *user = QString::fromUtf8(decoded.left(colon));
    return *user == camera.user && QString::fromUtf8(decoded.mid(colon + 1)) == camera.password;
}

SimHttpResponse refusal(const Camera& camera)
{
    // A 401 has to carry a challenge, which tells the client to ask again with Basic credentials.
    SimHttpResponse r = SimHttpResponse::page(401);
    r.headers.append({"WWW-Authenticate", "Basic realm=\"" + camera.model.toUtf8() + '"'});
    return r;
}

SimHttpResponse route(Camera& camera, const SimHttpRequest& request, bool ok)
{
    // A forced error status comes before the method, path and login checks; 0 means none is set.
    if (camera.options.error)
        return SimHttpResponse::page(camera.options.error);
    if (request.method != "GET")
        return SimHttpResponse::page(405);
    const QByteArray snapshotPath = camera.landap ? "/image/jpeg.cgi" : "/image.jpg";
    if (request.path == snapshotPath) {
        if (!ok)
            return refusal(camera);
        // Counted after the login check, so refused requests do not move the bar.
        ++camera.snapshots;
        SimHttpResponse r;
        r.contentType = "image/jpeg";
        r.body = snapshot(camera);
        if (r.body.isEmpty())
            return SimHttpResponse::page(500);
        return r;
    }
    if (camera.landap)
        return SimHttpResponse::page(404); // a LANDAP camera has no web pages of its own
    if (request.path == "/userlist.cgi") {
        if (!ok)
            return refusal(camera);
        SimHttpResponse r;
        r.body = "UserNum=1\r\nUser1=" + camera.user.toUtf8() + "\r\nGroup1=Administrator\r\n";
        return r;
    }
    if (request.path == "/system.cgi") {
        if (!ok)
            return refusal(camera);
        bool hasId = false;
        bool hasPassword = false;
        // The flags tell a missing parameter from an empty one. An empty AdminID is ignored, while
        // an empty AdminPassword is accepted and leaves the camera without a password.
        const QByteArray id = request.queryValue("AdminID", &hasId);
        const QByteArray password = request.queryValue("AdminPassword", &hasPassword);
        const QByteArray reboot = request.queryValue("ConfigReboot");
        if (hasId && !id.isEmpty())
            camera.user = QString::fromUtf8(id);
        if (hasPassword)
            camera.password = QString::fromUtf8(password);
        SimHttpResponse r;
        // The reply shows the values after the change. The request itself was checked against the
        // old login; the next one needs the new.
        r.body = "AdminID=" + camera.user.toUtf8() + "\r\n";
        if (hasPassword)
            r.body += "AdminPassword=" + camera.password.toUtf8() + "\r\n";
        // The reboot value is only echoed, with "No" when it is missing or empty; the camera goes
        // on answering.
        r.body += "ConfigReboot=" + (reboot.isEmpty() ? QByteArray("No") : reboot) + "\r\n";
        return r;
    }
    return SimHttpResponse::page(404);
}

SimHttpResponse handle(Camera& camera, const SimHttpRequest& request)
{
    QString user;
    // Checked before the silent option is looked at, so the log records the login result even for
    // requests that get no answer.
    const bool ok = authorized(camera, request, &user);
    QJsonObject entry{{QStringLiteral("method"), QString::fromLatin1(request.method)},
                      {QStringLiteral("target"), QString::fromUtf8(request.target)},
                      {QStringLiteral("path"), QString::fromUtf8(request.path)},
                      {QStringLiteral("authorization"), !request.header("authorization").isEmpty()},
                      {QStringLiteral("user"), user},
                      {QStringLiteral("authorized"), ok}};
    if (camera.options.silent) {
        entry[QStringLiteral("note")] = QStringLiteral("silent");
        camera.addLog(entry);
        SimHttpResponse r;
        // Makes the server leave the connection open without writing anything.
        r.never = true;
        return r;
    }
    SimHttpResponse r = route(camera, request, ok);
    r.delayMs = camera.options.lateMs;
    entry[QStringLiteral("status")] = r.status;
    // Logged once the status is known but before any delay has passed, so an entry can be there
    // earlier than the client's answer.
    camera.addLog(entry);
    return r;
}

// Brings one server in line with its camera's http option; used at the start and after each
// run-time change. Switching off also drops open connections. A server that already listens is
// left alone, so changing a password does not cut off a client.
bool listenFor(std::size_t index, QString* error)
{
    Camera& camera = cameras()[index];
    CameraHttpServer& server = *servers()[index];
    if (!camera.options.http) {
        server.close();
        return true;
    }
    if (server.isListening())
        return true;
    return server.listen(QHostAddress(camera.ip), kHttpPort, error);
}

bool start(const QJsonObject& config, SimWorld&, QString* error)
{
    // The list is static and would otherwise be destroyed after main; cleared here, the sockets go
    // while the application object still exists.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { servers().clear(); });
    const QStringList labAddresses = lab::deviceAddresses();
    for (const QJsonValue& v : config.value(QStringLiteral("cameras")).toArray()) {
        const QJsonObject o = v.toObject();
        Camera c;
        c.config = o;
        c.ip = text(o, "ip");
        // A camera without this key counts as simulated.
        if (!o.value(QStringLiteral("simulated")).toBool(true))
            continue;
        if (!labAddresses.contains(c.ip)) {
            // Listed by the recorders only: nothing of this machine can answer for it.
            std::fprintf(stderr, "hvq-sim: cameras: %s is no lab device address, not simulated\n", qPrintable(c.ip));
            continue;
        }
        // Compares with the cameras accepted so far; entries skipped above are not in that list
        // and cannot clash.
        if (cameraByIp(c.ip)) {
            *error = QStringLiteral("two cameras on %1").arg(c.ip);
            return false;
        }
        const QString macText = text(o, "mac");
        c.mac = simParseMac(macText);
        c.landap = text(o, "protocolType", QStringLiteral("1")) == QLatin1String("0");
        if (c.landap && c.mac.isEmpty()) {
            *error = QStringLiteral("LANDAP camera %1 without a valid mac").arg(c.ip);
            return false;
        }
        if (!c.mac.isEmpty() && cameraByMac(c.mac)) {
            *error = QStringLiteral("two cameras with the MAC %1").arg(macText);
            return false;
        }
        c.model = text(o, "model", c.model);
        c.user = text(o, "user", c.user);
        c.password = text(o, "password");
        for (const QString& key : {QStringLiteral("silent"), QStringLiteral("http"), QStringLiteral("lateMs"),
                                   QStringLiteral("error")}) {
            // Absent keys keep their defaults. On failure set() leaves its reason in error, and
            // the next line wraps it with the camera's address.
            if (o.contains(key) && !c.options.set(key, o.value(key), error)) {
                *error = QStringLiteral("camera %1: %2").arg(c.ip, *error);
                return false;
            }
        }
        cameras().push_back(c);
    }
    // Found out at the start, since otherwise each snapshot request would end in a 500. Without
    // cameras the plugin is not needed.
    if (!cameras().empty() && !QImageWriter::supportedImageFormats().contains("jpeg")) {
        *error = QStringLiteral("Qt cannot write JPEG pictures here (imageformats plugin missing)");
        return false;
    }
    // The servers keep indexes into the camera list, which does not change from here on.
    for (std::size_t i = 0; i < cameras().size(); ++i) {
        // The server is added before listenFor, which looks it up by the same index. The handler
        // takes the index by value and fetches the camera anew for each request.
        servers().push_back(std::make_unique<CameraHttpServer>(
            [i](const SimHttpRequest& request) { return handle(cameras()[i], request); }));
        if (!listenFor(i, error))
            return false;
    }
    return true;
}

QJsonValue state(const SimWorld&)
{
    QJsonArray list;
    for (const Camera& c : cameras())
        list.append(c.toJson());
    return list;
}

// "on"/"off", numbers and texts of a run-time command, as JSON values.
QJsonValue commandValue(const QString& value)
{
    // "on" becomes true, "250" the number 250, and a text such as "5x" stays text for the option
    // to accept or refuse.
    if (value == QLatin1String("on") || value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("off") || value == QLatin1String("false"))
        return false;
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? QJsonValue(n) : QJsonValue(value);
}

QJsonValue command(SimWorld&, const QStringList& words)
{
    auto fail = [](const QString& why) { return QJsonObject{{QStringLiteral("error"), why}}; };
    if (words.value(0) == QLatin1String("clearlog")) {
        for (Camera& c : cameras())
            c.log.clear();
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    if (words.size() < 3)
        return fail(QStringLiteral("usage: cmd cameras <option> <ip|mac|all> <value> | clearlog"));
    const QString option = words[0];
    const QString who = words[1];
    // The remaining words are joined again, so a password may contain spaces.
    const QString value = words.mid(2).join(u' ');
    std::vector<std::size_t> targets;
    for (std::size_t i = 0; i < cameras().size(); ++i) {
        const Camera& c = cameras()[i];
        // Placeholder
        if (who == QLatin1String("all") || who == c.ip || (!c.mac.isEmpty() && simParseMac(who) == c.mac))
            targets.push_back(i);
    }
    if (targets.empty())
        return fail(QStringLiteral("no camera %1").arg(who));
    QJsonObject answer;
    // The first failure ends the command with its reason; cameras handled before it keep their
    // change.
    for (std::size_t i : targets) {
        Camera& c = cameras()[i];
        QString why;
        if (option == QLatin1String("password"))
            c.password = value == QLatin1String("-") ? QString() : value;
        else if (option == QLatin1String("user"))
            c.user = value;
        else if (!c.options.set(option, commandValue(value), &why))
            return fail(why);
        // Applies a changed http option at once; for the other options it finds the server already
        // in the right state.
        if (!listenFor(i, &why))
            return fail(why);
        // Addresses can serve as keys because start() refuses two cameras on one address.
        answer[c.ip] = c.toJson();
    }
    return answer;
}

// Initialising this constant registers the module, so no other code has to name it.
const bool registered = registerSimModule({QStringLiteral("cameras"), start, state, command});

} // namespace
} // namespace camerasim
