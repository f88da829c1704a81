/*
 * Keeps the simulated cameras in one process-wide list, finds them by MAC or IP, and plays a
 * camera's part in a LANDAP exchange. answerLandap() checks the request's header first, then the
 * credentials in its body, and writes an account change into the Camera itself, so whoever looks
 * that camera up next sees the new account. Each outcome goes into the camera's log through
 * addLog(), and toJson() shows account, options and log together.
 */
#include "CameraWorld.h"

#include "LandapCodec.h"

#include <QJsonValue>

namespace camerasim {

namespace {
constexpr qsizetype kLogLength = 64;
}

// --- options -------------------------------------------------------------------------------

QJsonObject CameraOptions::toJson() const
{
    return {{QStringLiteral("silent"), silent},
            {QStringLiteral("http"), http},
            {QStringLiteral("lateMs"), lateMs},
            {QStringLiteral("error"), error}};
}

// Takes JSON booleans and numbers; a string is refused even when it reads as a number. When the
// result is false, why holds the key and the reason.
bool CameraOptions::set(const QString& key, const QJsonValue& value, QString* why)
{
    auto fail = [&](const QString& text) {
        *why = key + QStringLiteral(": ") + text;
        return false;
    };
    // Any number other than 0 counts as on, so 1 and 2 both switch the option on.
    auto flag = [&](bool& target) {
        if (value.isBool())
            target = value.toBool();
        else if (value.isDouble())
            target = value.toDouble() != 0;
        else
            return fail(QStringLiteral("wants on or off"));
        return true;
    };
    auto number = [&](int& target, int low, int high) {
        // false stands for 0 where 0 is allowed; true is no double and is refused by the check
        // that follows.
        if (value.isBool() && !value.toBool() && low == 0) { // "off"
            target = 0;
            return true;
        }
        // Comparing with toInt() rejects fractions: 2.5 equals no whole number, so it fails before
        // the range matters.
        if (!value.isDouble() || value.toDouble() != double(value.toInt()) || value.toInt() < low || value.toInt() > high)
            return fail(QStringLiteral("wants a whole number from %1 to %2").arg(low).arg(high));
        target = value.toInt();
        return true;
    };
    if (key == QLatin1String("silent"))
        return flag(silent);
    if (key == QLatin1String("http"))
        return flag(http);
    if (key == QLatin1String("lateMs"))
        return number(lateMs, 0, 600000);
    if (key == QLatin1String("error")) {
        if (!number(error, 0, 599))
            return false;
        if (error != 0 && error < 100)
            return fail(QStringLiteral("wants an HTTP status from 100 to 599, or 0"));
        return true;
    }
    return fail(QStringLiteral("unknown option"));
}

// --- cameras -------------------------------------------------------------------------------

QString Camera::macText() const
{
    return QString::fromLatin1(mac.toHex(':'));
}

QJsonObject Camera::toJson() const
{
    QJsonArray entries;
    for (const QJsonObject& e : log)
        entries.append(e);
    return {{QStringLiteral("ip"), ip},
            {QStringLiteral("mac"), macText()},
            {QStringLiteral("model"), model},
            {QStringLiteral("kind"), landap ? QStringLiteral("landap") : QStringLiteral("http")},
            {QStringLiteral("user"), user},
            {QStringLiteral("password"), password},
            {QStringLiteral("options"), options.toJson()},
            {QStringLiteral("snapshots"), snapshots},
            {QStringLiteral("log"), entries}};
}

// Keeps the newest 64 entries: the 65th pushes out the oldest.
void Camera::addLog(const QJsonObject& entry)
{
    log.push_back(entry);
    while (qsizetype(log.size()) > kLogLength)
        log.pop_front();
}

std::vector<Camera>& cameras()
{
    // Built at the first call, so callers do not depend on the order of static initialization.
    static std::vector<Camera> list;
    return list;
}

Camera* cameraByMac(const QByteArray& mac)
{
    // Without this check an empty MAC would match a web camera configured without one.
    if (mac.size() != 6)
        return nullptr;
    for (Camera& c : cameras())
        if (c.mac == mac)
            return &c;
    return nullptr;
}

Camera* cameraByIp(const QString& ip)
{
    for (Camera& c : cameras())
        if (c.ip == ip)
            return &c;
    return nullptr;
}

// --- LANDAP --------------------------------------------------------------------------------

LandapAnswer answerLandap(Camera& camera, const landapsim::Header& header, const QByteArray& datagram)
{
    using namespace landapsim;
    // Until code is set it stays -1 and the reply empty, which is how the early returns below say
    // that nothing is sent.
    LandapAnswer answer;
    QJsonObject entry{{QStringLiteral("landap"), true}, {QStringLiteral("op"), header.op}};
    // Every way out passes through here, so refused and unheard requests are logged too. The code
    // is logged once there is one.
    auto done = [&](const QString& note) {
        answer.note = note;
        if (!note.isEmpty())
            entry[QStringLiteral("note")] = note;
        if (answer.code >= 0)
            entry[QStringLiteral("code")] = answer.code;
        camera.addLog(entry);
        return answer;
    };

    if (header.protoVersion != kProto1)
        return done(QStringLiteral("a camera understands generation-1 requests only"));
    if (header.op != kOpVerifyUser && header.op != kOpChangeUser && header.op != kOpCommit)
        return done(QStringLiteral("not a request a camera answers"));
    if (header.bodyLength != datagram.size() - kHeaderLength)
        return done(QStringLiteral("bodyLength does not match the body"));
    // Checked after the header, so a malformed request is noted as malformed even when the camera
    // is silent.
    if (camera.options.silent)
        return done(QStringLiteral("silent"));

    const QByteArray body = datagram.mid(kHeaderLength);
    // Each field is a 64-byte slot: name at 0, password at 64, new name at 128, new password at
    // 192. A change therefore needs 256 bytes, the other two requests 128.
    const int needed = header.op == kOpChangeUser ? 256 : 128;
    QString note;
    if (body.size() < needed) {
        answer.code = 2;
        note = QStringLiteral("body too short");
    } else {
        const auto name = decodeBase64Slot(body.mid(0, 64));
        const auto secret = decodeBase64Slot(body.mid(64, 64));
        // A slot that does not decode counts as wrong credentials and gets an answer with code 2,
        // not silence.
        if (!name || !secret || *name != camera.user.toUtf8() || *secret != camera.password.toUtf8()) {
            answer.code = 2;
            note = QStringLiteral("wrong credentials");
        } else if (header.op == kOpChangeUser) {
            const auto newName = decodeBase64Slot(body.mid(128, 64));
            const auto newPassword = decodeBase64Slot(body.mid(192, 64));
            if (!newName || !newPassword) {
                answer.code = 2;
                note = QStringLiteral("new name or password is no Base64");
            } else {
                camera.user = QString::fromUtf8(*newName);
                camera.password = QString::fromUtf8(*newPassword);
                answer.code = 0;
            }
        } else {
            // Verify and commit end alike: the credentials were right, and the account stays as it
            // is.
            answer.code = 0;
        }
    }

    Header reply;
    reply.seq = header.seq;
    reply.op = header.op;
    reply.destMac = camera.mac;
    reply.destIp = ipBytes(camera.ip);
    // Every path to this point has set the code to 0 or 2, so the cast does not meet -1.
    reply.retStatus = quint16(answer.code);
    reply.protoVersion = kProto1;
    answer.reply = buildHeader(reply);
    answer.delayMs = camera.options.lateMs;
    return done(note);
}

} // namespace camerasim
