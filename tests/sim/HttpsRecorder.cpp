/*
 * Answers a recorder's configuration requests from state kept in memory. handle() checks the
 * login, logs the request, applies the failure options and then lets route() pick the method for
 * the path; that method reads or changes the disks, channels, account or format run. The login
 * comes from the recorder in the world, and a camera's account from the cameras module when it
 * simulates that camera, so changes made elsewhere count at the next request. Formatting advances
 * by polls, not by time.
 */
#include "HttpsRecorder.h"

#include "CameraWorld.h"
#include "HttpsCameraCipher.h"
#include "HttpsTimeZones.h"
#include "SimWorld.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <type_traits>

namespace {

QString key(const char* k)
{
    return QString::fromLatin1(k);
}

// Builds the body most answers share: one key=value line per pair, in the order given, each ended
// by CR LF. Values are written as they are, without escaping.
SimHttpResponse lines(const QList<QPair<QByteArray, QString>>& pairs, bool blankLineAtEnd = false)
{
    SimHttpResponse r;
    for (const auto& p : pairs)
        r.body += p.first + '=' + p.second.toUtf8() + "\r\n";
    if (blankLineAtEnd)
        r.body += "\r\n";
    return r;
}

// Gives two digits per byte, so randomHex(32) is a text of 64 digits, the full length the password
// cipher takes as its key.
QString randomHex(int bytes)
{
    QByteArray data(bytes, '\0');
    for (char& c : data)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(data.toHex());
}

// Strict decoding: a character outside the Base64 alphabet gives nothing instead of being skipped.
// Empty text decodes to an empty string, which is not the same as nothing.
std::optional<QString> base64Text(const QByteArray& text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return QString::fromUtf8(*decoded);
}

// Writes to value even on failure, where it becomes 0. Callers must therefore go by the result and
// not count on the number they put there before.
bool toInt(const QByteArray& text, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

} // namespace

// Changes just the fields whose keys are present, which lets the constructor lay a configuration
// over the defaults and changeDisk() alter a single value. Unknown keys are ignored.
void HttpsDisk::apply(const QJsonObject& o)
{
    const auto text = [&o](const char* name, QString& field) {
        if (o.contains(key(name)))
            field = o.value(key(name)).toVariant().toString();
    };
    // The way through QVariant accepts both 953869 from the configuration and "953869" from a
    // command. Text that is no number becomes 0. The cast fits the result to the field's own type.
    const auto number = [&o](const char* name, auto& field) {
        if (o.contains(key(name)))
            field = static_cast<std::remove_reference_t<decltype(field)>>(o.value(key(name)).toVariant().toLongLong());
    };
    text("storageId", storageId);
    text("deviceName", deviceName);
    text("model", model);
    text("product", product);
    text("type", type);
    text("fileSystem", fileSystem);
    number("capacityMB", capacityMB);
    number("usedMB", usedMB);
    number("status", status);
    number("partitions", partitions);
    number("plug", plug);
    number("ready", ready);
}

QJsonObject HttpsDisk::toJson() const
{
    return {{key("storageId"), storageId}, {key("deviceName"), deviceName}, {key("model"), model},
            {key("product"), product}, {key("type"), type}, {key("fileSystem"), fileSystem},
            {key("capacityMB"), capacityMB}, {key("usedMB"), usedMB}, {key("status"), status},
            {key("partitions"), partitions}, {key("plug"), plug}, {key("ready"), ready}};
}

QJsonObject HttpsCamera::toJson() const
{
    return {{key("ip"), ip}, {key("mac"), mac}, {key("brand"), brand}, {key("model"), model},
            {key("protocol"), protocol}, {key("protocolType"), protocolType}, {key("user"), user},
            {key("password"), password}, {key("reportUser"), reportUser}, {key("reportPassword"), reportPassword}};
}

QJsonObject HttpsChannel::toJson() const
{
    // An empty channel shows nothing but "used": false, so leftover values cannot be taken for a
    // camera.
    if (!used)
        return {{key("used"), false}};
    return {{key("used"), true}, {key("model"), model}, {key("ip"), ip}, {key("mac"), mac}, {key("brand"), brand},
            {key("protocol"), protocol}, {key("protocolType"), protocolType}, {key("account"), account},
            {key("password"), password}};
}

// Works out what the recorder says about itself to the portal, from its own "portal" object first,
// then from the world's, then from its MAC. The MAC must have 6 bytes, as bytes 3 to 5 are read
// without a check.
HttpsPortalIdentity HttpsPortalIdentity::of(const SimWorld& world, const SimRecorder& recorder)
{
    const QJsonObject o = recorder.config.value(key("portal")).toObject();
    HttpsPortalIdentity id;
    const QByteArray& mac = recorder.mac;
    // Joins the last three MAC bytes into one number. For a MAC ending in 00:01:02 that is 258,
    // and the default portal number below becomes 100258.
    const quint32 tail = (quint32(quint8(mac.at(3))) << 16) | (quint32(quint8(mac.at(4))) << 8) | quint8(mac.at(5));
    id.access = o.value(key("access")).toVariant().toString();
    // The default applies when the key is absent; an access value that is present but empty stays
    // empty.
    if (!o.contains(key("access")))
        id.access = key("1");
    const QJsonObject portal = world.config.value(key("portal")).toObject();
    QString portalHost = portal.value(key("ip")).toString();
    const int portalPort = portal.value(key("port")).toInt(443);
    // Port 443 is left out of the URL, any other is appended: 8443 gives the host followed by
    // ":8443". Without a host no port is added either.
    if (!portalHost.isEmpty() && portalPort != 443)
        portalHost += u':' + QString::number(portalPort);
    id.url = o.value(key("url")).toString(portalHost);
    id.number = o.value(key("number")).toVariant().toString();
    if (id.number.isEmpty())
        id.number = key("100") + QString::number(tail);
    id.dfp = o.value(key("dfp")).toString(key("dfp-") + QString::fromLatin1(mac.toHex()));
    id.model = o.value(key("model")).toString(recorder.model);
    id.localHyperlink = o.value(key("localhyperlink")).toString();
    return id;
}

// Sets up what outlasts a factory reset (data match, disks, options) and leaves the rest to
// resetToStart(). The world must already hold a recorder with this MAC, since its configuration is
// read at once. World and cameras are kept by reference and have to outlive this object.
HttpsRecorder::HttpsRecorder(SimWorld& world, const QByteArray& mac, std::vector<HttpsCamera>& cameras)
    : m_world(world)
    , m_mac(mac)
    , m_cameras(cameras)
{
    const QJsonObject c = recorder()->config;
    m_dataMatch = c.value(key("dataMatch")).toVariant().toString();
    if (m_dataMatch.isEmpty())
        m_dataMatch = key("0");
    const QJsonArray disks = c.value(key("disks")).toArray();
    for (int bay = 0; bay < 2; ++bay) {
        // Set before apply(), so that a configured storageId replaces the bay number.
        m_disks[bay].storageId = QString::number(bay);
        // The built-in disk appears in bay 0 when no disks are configured at all. With a list of
        // one disk, disks.at(1) is undefined, turns into an empty object and leaves bay 1 at its
        // defaults.
        if (disks.isEmpty() && bay == 0)
            m_disks[bay].apply({{key("deviceName"), key("sda")}, {key("model"), key("HVD-1000A")},
                                {key("product"), key("HVD-1000A-7K01")}, {key("capacityMB"), 953869},
                                {key("status"), 6}, {key("partitions"), 1}, {key("plug"), 1}, {key("ready"), 1}});
        else
            m_disks[bay].apply(disks.at(bay).toObject());
    }
    const QJsonObject options = c.value(key("httpsOptions")).toObject();
    for (auto it = options.begin(); it != options.end(); ++it) {
        QString error;
        // An option is written as in the command, words split at spaces: "404 /config/login" under
        // "error" gives that path a 404. A refused option is reported as a warning and does not
        // stop the start.
        const QString words = it.value().toVariant().toString();
        if (!setOption(it.key(), words.split(u' ', Qt::SkipEmptyParts), &error))
            qWarning("hvq-sim: recorder option %s: %s", qPrintable(it.key()), qPrintable(error));
    }
    resetToStart();
}

// Looked up anew at each use, so no pointer into the world is kept between requests.
SimRecorder* HttpsRecorder::recorder() const
{
    return m_world.recorderByMac(m_mac);
}

// Puts the recorder's settings back to the configuration; used by the constructor and by
// factoryReset(). Disks, options, the request log and a format run are left alone.
void HttpsRecorder::resetToStart()
{
    const QJsonObject c = recorder()->config;
    // Registered from the start takes both: access "1", which is also the default, and a
    // configured portal status of "1".
    m_registered = HttpsPortalIdentity::of(m_world, *recorder()).access == key("1")
        && c.value(key("portal")).toObject().value(key("status")).toVariant().toString() == key("1");
    m_hasAccount = false;
    m_accountEmail.clear();
    m_accountPassword.clear();
    m_zone = c.value(key("timezone")).toInt(13);
    m_recording = false;
    m_loginKey = c.value(key("loginKey")).toString();
    // Without a configured key each reset makes a new one, so passwords enciphered with the former
    // key no longer decipher to the right text.
    if (m_loginKey.isEmpty())
        m_loginKey = randomHex(32);
    const QJsonArray channels = c.value(key("channels")).toArray();
    for (int i = 0; i < 9; ++i) {
        // An index past the end of the list gives an empty object, which marks the channel as
        // unused. Nine channels are thus filled from a list of any length.
        const QJsonObject o = channels.at(i).toObject();
        HttpsChannel ch;
        ch.used = !o.isEmpty();
        ch.model = o.value(key("model")).toString();
        ch.ip = o.value(key("ip")).toString();
        ch.mac = o.value(key("mac")).toString();
        m_channels[i] = ch;
    }
}

// Sets one failure option from its words, the first being the value or "off". Where a path may
// follow as second word, leaving it out makes the option hold for every path.
bool HttpsRecorder::setOption(const QString& name, const QStringList& words, QString* error)
{
    const bool off = words.value(0) == key("off");
    auto bad = [error](const QString& why) {
        *error = why;
        return false;
    };
    int number = 0;
    bool ok = false;
    if (name == key("error")) {
        // Returns before the path is touched; with code 0 handle() does not look at it.
        if (off) {
            m_options.errorCode = 0;
            return true;
        }
        number = words.value(0).toInt(&ok);
        if (!ok || !(number == 400 || number == 401 || number == 404 || number == 500))
            return bad(key("error takes 400, 401, 404 or 500"));
        m_options.errorCode = number;
        m_options.errorPath = words.value(1).toLatin1();
    } else if (name == key("redirect")) {
        m_options.redirect = off ? QByteArray() : words.value(0).toLatin1();
        m_options.redirectPath = words.value(1).toLatin1();
    } else if (name == key("slow")) {
        number = off ? 0 : words.value(0).toInt(&ok);
        if (!off && (!ok || number < 0))
            return bad(key("slow takes milliseconds"));
        m_options.slowMs = number;
    } else if (name == key("hangup")) {
        m_options.hangUp = !off;
        m_options.hangUpPath = words.value(1).toLatin1();
    } else if (name == key("formatstep")) {
        // There is no "off" here: a step of 0 would keep a format run from ever reaching 100.
        number = words.value(0).toInt(&ok);
        if (!ok || number < 1 || number > 100)
            return bad(key("formatstep takes 1..100"));
        m_options.formatStep = number;
    } else if (name == key("formatfail")) {
        // -1 matches no bay, since a format run holds bays 0 and 1 at most.
        number = off ? -1 : words.value(0).toInt(&ok);
        if (!off && (!ok || number < 0 || number > 1))
            return bad(key("formatfail takes a bay, 0 or 1"));
        m_options.formatFailBay = number;
    } else if (name == key("tzrefuse")) {
        m_options.tzRefuse = !off;
    } else if (name == key("changepass")) {
        m_options.changePassUnsupported = !off;
    } else {
        return bad(key("unknown option"));
    }
    return true;
}

// Collects the assignments into one object and applies them at the end, so that they go through
// the same conversion as the configuration.
bool HttpsRecorder::changeDisk(int bay, const QStringList& assignments, QString* error)
{
    if (bay < 0 || bay > 1) {
        *error = key("bay is 0 or 1");
        return false;
    }
    QJsonObject o;
    for (const QString& a : assignments) {
        if (a == key("clear")) {
            // The storageId survives a clear, because storageFormat() finds a bay by it.
            const QString id = m_disks[bay].storageId;
            m_disks[bay] = HttpsDisk();
            m_disks[bay].storageId = id;
            continue;
        }
        const qsizetype eq = a.indexOf(u'=');
        // A key is required, hence <= 0 and not < 0: "=5" is refused, while "model=" is accepted
        // and empties the field. The value begins after the first equals sign and may contain more
        // of them.
        if (eq <= 0) {
            *error = key("expected key=value");
            return false;
        }
        o.insert(a.left(eq), a.mid(eq + 1));
    }
    m_disks[bay].apply(o);
    return true;
}

QJsonObject HttpsRecorder::state() const
{
    QJsonArray disks, channels;
    for (const HttpsDisk& d : m_disks)
        disks.append(d.toJson());
    for (const HttpsChannel& c : m_channels)
        channels.append(c.toJson());
    QJsonObject format{{key("active"), m_format.active}, {key("raid"), m_format.raid},
                       {key("progress"), m_format.progress}, {key("last"), m_format.last}};
    QJsonArray bays;
    for (int b : m_format.bays)
        bays.append(b);
    format.insert(key("bays"), bays);
    QJsonObject account;
    if (m_hasAccount)
        account = {{key("email"), m_accountEmail}, {key("password"), m_accountPassword}};
    return {{key("fingerprint"), fingerprint}, {key("registered"), m_registered}, {key("account"), account},
            {key("timezone"), m_zone}, {key("recording"), m_recording}, {key("loginKey"), m_loginKey},
            {key("resetCount"), m_resetCount}, {key("disks"), disks}, {key("channels"), channels},
            {key("format"), format}};
}

// Checks HTTP Basic credentials against the recorder's current account. user is filled in as soon
// as a name could be read, even when the login then fails, so that the log can show who tried.
bool HttpsRecorder::authorized(const SimHttpRequest& request, QString* user) const
{
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Basic "))
        return false;
    const auto result = QByteArray::fromBase64Encoding(header.mid(6).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    const QByteArray& decoded = *result;
    // The first colon divides name and password: "admin:a:b" is user "admin" with password "a:b".
    const qsizetype colon = decoded.indexOf(':');
    if (colon < 0)
        return false;
    *user = QString::fromUtf8(decoded.left(colon));
    const SimRecorder* r = recorder();
    return *user == r->user && QString::fromUtf8(decoded.mid(colon + 1)) == r->password;
}

// The order decides which failure wins: hang up, error, redirect, wrong method, missing login. The
// first three act before the login counts, so they hit requests with wrong credentials as well.
SimHttpResponse HttpsRecorder::handle(const SimHttpRequest& request)
{
    QString user;
    // Evaluated up front because the log entry, written before any answer is chosen, needs both
    // results.
    const bool authOk = authorized(request, &user);
    // The disk step polls back to back for as long as it is shown: keep the newest entries only.
    if (m_log.size() >= 2000)
        m_log.removeFirst();
    // Requests that are then hung up on or refused are logged as well.
    m_log.append(QJsonObject{{key("method"), QString::fromLatin1(request.method)},
                             {key("target"), QString::fromLatin1(request.target)},
                             {key("user"), user},
                             {key("authorized"), authOk},
                             {key("cookie"), QString::fromLatin1(request.header("cookie"))},
                             {key("connection"), request.connection}});

    const auto matches = [&request](const QByteArray& path) { return path.isEmpty() || path == request.path; };
    SimHttpResponse response;
    if (m_options.hangUp && matches(m_options.hangUpPath)) {
        response.hangUp = true;
        // Leaves before the delay is set, so "slow" does not hold back a hang-up.
        return response;
    }
    if (m_options.errorCode && matches(m_options.errorPath)) {
        response = SimHttpResponse::errorPage(m_options.errorCode);
    } else if (!m_options.redirect.isEmpty() && matches(m_options.redirectPath)) {
        response.status = 302;
        response.headers.append(qMakePair(QByteArray("Location"), m_options.redirect));
        response.body = "Moved\r\n";
    } else if (request.method != "GET") {
        response = SimHttpResponse::errorPage(400);
    } else {
        // Only the plain registration-status query is open without a login.
        const bool open = request.path == "/config/myzarvoregstatus" && request.queryItems().isEmpty();
        response = open || authOk ? route(request) : SimHttpResponse::errorPage(401);
    }
    response.delayMs = m_options.slowMs;
    return response;
}

// Expects a GET that handle() has let through. Paths are compared exactly and in full; anything
// unknown gives 404.
SimHttpResponse HttpsRecorder::route(const SimHttpRequest& request)
{
    const QByteArray& p = request.path;
    bool present = false;
    if (p == "/config/myzarvoregstatus") {
        // present separates "status=" from no status at all: the first is a bad value and gives
        // 400, the second just asks.
        const QByteArray status = request.queryValue("status", &present);
        if (present) {
            if (status != "0" && status != "1")
                return SimHttpResponse::errorPage(400);
            m_registered = status == "1";
        }
        return lines({{"status", m_registered ? key("1") : key("0")}});
    }
    if (p == "/config/storageinfo")
        return storageInfo(request);
    if (p == "/config/datamatch")
        return lines({{"datamatch", m_dataMatch}});
    if (p == "/config/storageformat")
        return storageFormat(request);
    if (p == "/config/storageformatpoll")
        return formatPoll();
    if (p == "/config/myzarvoportal") {
        // Worked out for each request, so a changed world or recorder configuration shows in the
        // next answer.
        const HttpsPortalIdentity id = HttpsPortalIdentity::of(m_world, *recorder());
        return lines({{"status", m_registered ? key("1") : key("0")},
                      {"access", id.access},
                      {"portal_url", id.url},
                      {"portal_number", id.number},
                      {"portal_dfp", id.dfp},
                      {"model", id.model},
                      {"localhyperlink", id.localHyperlink}});
    }
    if (p == "/config/myzarvoreginfo")
        return regInfo(request);
    if (p == "/config/myzarvodiscovery")
        return discovery();
    if (p == "/config/addavdev")
        return addChannel(request);
    if (p == "/config/delavdev")
        return deleteChannel(request);
    if (p == "/live/avdevlist")
        return channelList();
    if (p == "/config/factory")
        return factoryReset();
    if (p == "/config/datetime")
        return dateTime(request);
    if (p == "/config/timezonelist")
        return timeZoneList(request);
    if (p == "/config/manrecord") {
        // A missing record item asks for the state; "0" and "1" set it first. Either way the
        // answer carries the state that now holds.
        const QByteArray record = request.queryValue("record", &present);
        if (present && record != "0" && record != "1")
            return SimHttpResponse::errorPage(400);
        if (present)
            m_recording = record == "1";
        return lines({{"record", m_recording ? key("1") : key("0")}});
    }
    if (p == "/config/avdevchangepassword")
        return changeCameraPassword(request);
    if (p == "/config/avdevdetect")
        return detectCamera(request);
    // Hands out the key with which changeCameraPassword() later deciphers the passwords.
    if (p == "/config/login")
        return lines({{"login", key("1")}, {"key", m_loginKey}});
    return SimHttpResponse::errorPage(404);
}

SimHttpResponse HttpsRecorder::storageInfo(const SimHttpRequest& request)
{
    int bay = -1;
    if (!toInt(request.queryValue("storageid"), &bay) || bay < 0 || bay > 1)
        return SimHttpResponse::errorPage(400);
    const HttpsDisk& d = m_disks[bay];
    // The run covers this bay only if it is still active and was started for it.
    const bool formatting = m_format.active && m_format.bays.contains(bay);
    QList<QPair<QByteArray, QString>> l{{"storageid", d.storageId},
                                        {"type", d.present() ? d.type : QString()},
                                        {"devicename", d.deviceName},
                                        {"modelname", d.model},
                                        {"product", d.product},
                                        {"usedpartition", QString::number(d.partitions > 0 ? 1 : 0)},
                                        {"partitions", QString::number(d.partitions)}};
    // The partition line is left out for a disk without partitions, so its absence, together with
    // usedpartition=0, tells the client there is nothing to use yet.
    if (d.partitions > 0) {
        // A running format hides the stored status behind 10; the stored one shows again when the
        // run ends. The third number in the line is the free space: capacity 1000 and used 200
        // give 800.
        const int status = formatting ? 10 : d.status;
        l.append({"partitioninfo0", QStringLiteral("%1,%2,%3,%4,%5,%6")
                                        .arg(d.capacityMB)
                                        .arg(d.usedMB)
                                        .arg(d.capacityMB - d.usedMB)
                                        .arg(status == 1 || status == 2 ? 1 : 0)
                                        .arg(status)
                                        .arg(d.fileSystem)});
    }
    l.append({"plug", QString::number(d.plug)});
    l.append({"ready", QString::number(d.ready)});
    return lines(l, true);
}

// Starts a format run and returns at once; formatPoll() moves it on. With "raid" every bay holding
// a disk takes part, otherwise the one whose storageId is asked for.
SimHttpResponse HttpsRecorder::storageFormat(const SimHttpRequest& request)
{
    bool hasRaid = false;
    const QByteArray raid = request.queryValue("raid", &hasRaid);
    Format f;
    f.started = true;
    if (hasRaid) {
        // The level has to be a number, but its value makes no difference to the run.
        int level = 0;
        if (!toInt(raid, &level))
            return SimHttpResponse::errorPage(400);
        f.raid = true;
        for (int bay = 0; bay < 2; ++bay)
            if (m_disks[bay].present())
                f.bays.append(bay);
    } else {
        const QString id = QString::fromUtf8(request.queryValue("storageid"));
        for (int bay = 0; bay < 2; ++bay)
            if (m_disks[bay].storageId == id && m_disks[bay].present())
                f.bays.append(bay);
    }
    // No matching disk means no run: the answer is -1, and later polls say -1 too.
    f.active = !f.bays.isEmpty();
    f.last = f.active ? 0 : -1;
    // Replaces the former run whole, so its progress and poll count do not carry over.
    m_format = f;
    return lines({{"storageformat", f.active ? key("0") : key("-1")}});
}

// Advances the run by one step per call and reports the result. After the end the last value is
// repeated, and a recorder that was never told to format answers -1.
SimHttpResponse HttpsRecorder::formatPoll()
{
    Format& f = m_format;
    if (f.active) {
        ++f.polls;
        const bool failing = f.bays.contains(m_options.formatFailBay);
        // The first poll of a failing run still reports progress; the next one breaks it off. One
        // failing bay takes all bays of the run with it, which matters for RAID.
        if (failing && f.polls > 1) {
            f.active = false;
            f.last = -1;
            for (int bay : f.bays)
                m_disks[bay].status = 4;
        } else {
            // Capped so that uneven steps end on exactly 100, which the checks below compare with:
            // at step 30, 90 is followed by 100, not 120.
            f.progress = qMin(100, f.progress + m_options.formatStep);
            f.last = f.progress;
            // With a step of 100 the first poll would already finish the run; this turns it into a
            // failure all the same.
            if (f.progress == 100 && failing) {
                f.active = false;
                f.last = -1;
            } else if (f.progress == 100) {
                // The disks change here at the end, not while the run lasts: one ext4 partition,
                // nothing used, status 2.
                f.active = false;
                for (int bay : f.bays) {
                    HttpsDisk& d = m_disks[bay];
                    d.status = 2;
                    d.partitions = 1;
                    d.fileSystem = QStringLiteral("ext4");
                    d.usedMB = 0;
                }
            }
        }
    }
    return lines({{"formatstatus", QString::number(f.started ? f.last : -1)}});
}

// Stores the portal account when any of the three items is given, and reads it back when none is.
// Storing takes all three with status "1"; reading before an account was stored gives 400.
SimHttpResponse HttpsRecorder::regInfo(const SimHttpRequest& request)
{
    bool hasEmail = false, hasPassword = false, hasStatus = false;
    const QByteArray email = request.queryValue("email", &hasEmail);
    const QByteArray password = request.queryValue("password", &hasPassword);
    const QByteArray status = request.queryValue("status", &hasStatus);
    if (hasEmail || hasPassword || hasStatus) {
        if (!hasEmail || !hasPassword || status != "1")
            return SimHttpResponse::errorPage(400);
        m_hasAccount = true;
        m_accountEmail = QString::fromUtf8(email);
        m_accountPassword = QString::fromUtf8(password);
        return lines({{"status", key("1")}});
    }
    if (!m_hasAccount)
        return SimHttpResponse::errorPage(400);
    return lines({{"status", key("1")}, {"email", m_accountEmail}, {"password", m_accountPassword}});
}

// Lists the cameras with reportUser and reportPassword, not with the account that is checked, so
// the recorder can report credentials that turn out to be wrong.
SimHttpResponse HttpsRecorder::discovery() const
{
    SimHttpResponse r;
    int index = 0;
    for (const HttpsCamera& c : m_cameras) {
        const QStringList fields{QString::number(index++), c.ip, c.mac, c.brand, c.model, c.reportUser,
                                 c.reportPassword, c.protocol, c.protocolType};
        r.body += fields.join(u';').toUtf8() + "\r\n";
    }
    return r;
}

namespace {
// A camera that the cameras module simulates holds its own account: the recorder reads it from
// there before checking it and writes a change back, so that a password set on the camera's page
// or over LANDAP is the one the recorder checks, and one the recorder changes is the camera's.
HttpsCamera& withLiveAccount(HttpsCamera& c)
{
    if (const camerasim::Camera* live = camerasim::cameraByIp(c.ip)) {
        c.user = live->user;
        c.password = live->password;
    }
    return c;
}

// Writes back the password alone, since the recorder does not change a camera's user name.
void storeLiveAccount(const HttpsCamera& c)
{
    if (camerasim::Camera* live = camerasim::cameraByIp(c.ip))
        live->password = c.password;
}
} // namespace

// The pointer leads into the shared list, so a change made through it is seen by the other
// recorders.
HttpsCamera* HttpsRecorder::cameraAt(const QString& ip)
{
    for (HttpsCamera& c : m_cameras)
        if (c.ip == ip)
            return &c;
    return nullptr;
}

// Fills a channel with what the client sends, replacing what was there. Nothing is checked against
// the cameras: a wrong account is accepted here and shows up as offline in channelList().
SimHttpResponse HttpsRecorder::addChannel(const SimHttpRequest& request)
{
    int id = -1;
    // Nine channels, numbered 0 to 8; a missing or unreadable number is refused before it can be
    // used as an index.
    if (!toInt(request.queryValue("avdevid"), &id) || id < 0 || id > 8)
        return SimHttpResponse::errorPage(400);
    // Both are decoded before the channel is touched, so a refused request leaves it as it was.
    const auto account = base64Text(request.queryValue("account"));
    const auto pass = base64Text(request.queryValue("pass"));
    const QString host = QString::fromUtf8(request.queryValue("hostname"));
    if (!account || !pass || host.isEmpty())
        return SimHttpResponse::errorPage(400);
    HttpsChannel& ch = m_channels[id];
    ch.used = true;
    ch.model = QString::fromUtf8(request.queryValue("avdevname"));
    ch.ip = host;
    ch.mac = QString::fromUtf8(request.queryValue("hostid"));
    ch.brand = QString::fromUtf8(request.queryValue("brand"));
    ch.protocol = QString::fromUtf8(request.queryValue("protocol"));
    ch.protocolType = QString::fromUtf8(request.queryValue("protocoltype"));
    ch.account = *account;
    ch.password = *pass;
    return lines({{"addavdev", key("0")}});
}

SimHttpResponse HttpsRecorder::deleteChannel(const SimHttpRequest& request)
{
    int id = -1;
    if (!toInt(request.queryValue("avdevid"), &id) || id < 0 || id > 8)
        return SimHttpResponse::errorPage(400);
    // Clearing a channel that is already empty succeeds as well.
    m_channels[id] = HttpsChannel();
    return lines({{"delavdev", key("0")}});
}

// Always lists nine lines, empty channels included, so that a line's position matches its number.
SimHttpResponse HttpsRecorder::channelList() const
{
    SimHttpResponse r;
    r.body = "avdevnum=9\r\n";
    for (int i = 0; i < 9; ++i) {
        const HttpsChannel& c = m_channels[i];
        QString line;
        if (!c.used) {
            line = QStringLiteral("avdevid=%1;None;;0.0.0.0;0").arg(i);
        } else {
            bool online = false;
            // Online is decided afresh at each call: some camera must have the channel's IP, user
            // and password. If the password is changed on the camera's own page, the channel goes
            // offline in the next list.
            for (HttpsCamera& cam : m_cameras) {
                withLiveAccount(cam);
                online = online || (cam.ip == c.ip && cam.user == c.account && cam.password == c.password);
            }
            line = QStringLiteral("avdevid=%1;%2;%3;%4;%5").arg(i).arg(c.model, c.mac, c.ip, online ? key("1") : key("0"));
        }
        r.body += line.toUtf8() + "\r\n";
    }
    r.body += "\r\n";
    return r;
}

// Puts the login back to "admin" and the configured factory password, then resets the settings.
// The login lives in the world's recorder, so everything that reads it there sees the change.
// waittime is reported, not waited for.
SimHttpResponse HttpsRecorder::factoryReset()
{
    SimRecorder* r = recorder();
    r->user = key("admin");
    r->password = r->config.value(key("factoryPassword")).toString();
    resetToStart();
    ++m_resetCount;
    return lines({{"waittime", QString::number(r->config.value(key("resetWait")).toInt(60))}});
}

// With a timezone item it sets the zone, without one it tells the time.
SimHttpResponse HttpsRecorder::dateTime(const SimHttpRequest& request)
{
    bool present = false;
    const QByteArray zone = request.queryValue("timezone", &present);
    if (present) {
        int n = 0;
        // A refused zone causes no error page: the answer names the zone still in force, and the
        // client has to compare. From zone 13, a request for 0 is answered with 13.
        if (toInt(zone, &n) && n >= 1 && n <= httpszones::count() && !m_options.tzRefuse)
            m_zone = n;
        return lines({{"timezone", QString::number(m_zone)}});
    }
    const int offset = httpszones::offsetMinutes(m_zone);
    // Shifts the UTC time itself, so that formatting it prints the recorder's local time: an
    // offset of 60 minutes adds 3600 seconds. No daylight saving is added, in line with
    // dstenable=0.
    const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(qint64(offset) * 60);
    return lines({{"date", now.toString(QStringLiteral("yyyy/MM/dd"))},
                  {"time", now.toString(QStringLiteral("HH:mm:ss"))},
                  {"timezone", QString::number(m_zone)},
                  {"dstenable", key("0")},
                  {"dstauto", key("0")},
                  {"offsetmin", QString::number(offset)},
                  {"offsetmins", QString::number(offset)},
                  {"startdst", key("03/05/02:00")},
                  {"enddst", key("10/05/03:00")}});
}

SimHttpResponse HttpsRecorder::timeZoneList(const SimHttpRequest& request) const
{
    int language = 4;
    if (!toInt(request.queryValue("language"), &language))
        return SimHttpResponse::errorPage(400);
    SimHttpResponse r = lines({{"timezonelist", httpszones::names(language).join(u';')}});
    // The charset is named because zone names can hold characters outside ASCII.
    r.contentType = "text/plain; charset=utf-8";
    return r;
}

// Finds the camera by channel number or by host name, checks the old password and then changes it
// in all places that hold it. Refusals come as -1 in a normal answer; a recorder set to lack the
// feature gives 404.
SimHttpResponse HttpsRecorder::changeCameraPassword(const SimHttpRequest& request)
{
    if (m_options.changePassUnsupported)
        return SimHttpResponse::errorPage(404);
    const auto refuse = [] { return lines({{"avdevchangepass", key("-1")}}); };
    bool hasId = false;
    const QByteArray idText = request.queryValue("avdevid", &hasId);
    HttpsCamera* camera = nullptr;
    if (hasId) {
        int id = -1;
        // The used check comes last because it needs a valid index.
        if (!toInt(idText, &id) || id < 0 || id > 8 || !m_channels[id].used)
            return refuse();
        camera = cameraAt(m_channels[id].ip);
        // The live account has to be fetched before the old password is compared, or a change made
        // on the camera itself would be missed.
        if (camera)
            withLiveAccount(*camera);
    } else {
        camera = cameraAt(QString::fromUtf8(request.queryValue("hostname")));
        if (camera)
            withLiveAccount(*camera);
        // The host name form also has to name the right user; the channel form is not asked for
        // one.
        const auto user = base64Text(request.queryValue("username"));
        if (camera && (!user || *user != camera->user))
            return refuse();
    }
    if (!camera)
        return refuse();
    const auto oldPlain = httpscipher::decipher(request.queryValue("oldpassword"), m_loginKey.toLatin1());
    const auto newPlain = httpscipher::decipher(request.queryValue("newpassword"), m_loginKey.toLatin1());
    // Both texts must decipher before anything is compared or changed, so a damaged new password
    // leaves the old one in force.
    if (!oldPlain || !newPlain || httpscipher::passwordOf(*oldPlain) != camera->password)
        return refuse();
    camera->password = httpscipher::passwordOf(*newPlain);
    storeLiveAccount(*camera);
    // Every channel showing this camera gets the new password, even if it held a wrong one;
    // otherwise it would go offline through the change.
    for (HttpsChannel& ch : m_channels)
        if (ch.used && ch.ip == camera->ip)
            ch.password = camera->password;
    return lines({{"avdevchangepass", key("0")}});
}

// Tells whether host, user and password fit a known camera. An unknown host and a wrong password
// give the same 500.
SimHttpResponse HttpsRecorder::detectCamera(const SimHttpRequest& request) const
{
    const QString host = QString::fromUtf8(request.queryValue("hostname"));
    const auto account = base64Text(request.queryValue("account"));
    const auto pass = base64Text(request.queryValue("pass"));
    // The order within the condition counts: withLiveAccount() refreshes c while the user is
    // compared, so c.password, read after it, is the current one.
    for (HttpsCamera& c : m_cameras)
        if (c.ip == host && account && pass && *account == withLiveAccount(c).user && *pass == c.password)
            return lines({{"avdevdetect", key("1")}});
    return SimHttpResponse::errorPage(500);
}
