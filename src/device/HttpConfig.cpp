/*
 * Turns configuration commands into HTTPS GETs on the recorder and the reply bodies into parsed
 * values. A plain command runs through single, which makes the request, has prepare attach the
 * body handler and check for a session, then has send fill the table's path and hand it to sendTo.
 * Commands of several exchanges keep one request and send the next exchange from the handler of
 * the last body, with their progress held in shared state or, for formatting, in FormatChain.
 * prepare has to succeed before send, which reads the session unchecked.
 */
#include "device/HttpConfig.h"

#include "device/CameraCipher.h"
#include "device/CertificatePinStore.h"
#include "device/HttpGet.h"
#include "device/UtilMethod.h"
#include "platform/Formatter.h"

#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {
constexpr int kHttpsPort = 443;

// A query value: unreserved ASCII stays, every other UTF-8 byte becomes %XX.
QString enc(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// Base64 can contain "+", "/" and "=", so the result still has to pass through enc before it goes
// into a query: "admin" gives "YWRtaW4=", which enc turns into "YWRtaW4%3D".
QString base64(const QString& value) { return QString::fromLatin1(value.toUtf8().toBase64()); }

bool isIpv4Literal(const QString& text)
{
    // Anchored at the very end: "$" alone would let a final newline through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])(\\.(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])){3}")));
    return pattern.match(text).hasMatch();
}

using CameraCipher::encryptPassword;
using CameraCipher::isEncipherable;
using CameraCipher::isUsableCipherKey;
using CameraCipher::StringToHex;

} // namespace

HttpConfig::HttpConfig()
    : m_timeout(HttpGet::kDefaultTimeout)
{
}

// Delegates to the default constructor so that the time-out is set here too; m_timeout has no
// initializer of its own.
HttpConfig::HttpConfig(const RecorderSession& session)
    : HttpConfig()
{
    m_session = session;
}

// ---------------------------------------------------------------------------------------------
// The command table

const HttpConfig::Command& HttpConfig::command(int cmd)
{
    // The placeholders are filled from left to right, so a change to a path must go together with
    // the argument list of its start. The two poll commands share one path but keep separate
    // numbers, because FormatChain tells a single bay from a whole array by the number.
    static const Command table[] = {
        {HttpCmdGetRegStatus, "/config/myzarvoregstatus", false},
        {HttpCmdSetRegStatus, "/config/myzarvoregstatus?status=1", true},
        {HttpCmdGetHddInfo, "/config/storageinfo?storageid=%d", true},
        {HttpCmdGetHddData, "/config/datamatch", true},
        {HttpCmdFormatHdd, "/config/storageformat?storageid=%@&partition=%d&fs=%d", true},
        {HttpCmdFormatStatus, "/config/storageformatpoll", true},
        {HttpCmdGetMyzarvoInfo, "/config/myzarvoportal", true},
        {HttpCmdGetMyzarvoRegInfo, "/config/myzarvoreginfo", true},
        {HttpCmdSetMyzarvoAccount, "/config/myzarvoreginfo?email=%@&password=%@&status=1", true},
        {HttpCmdCameraDiscovery, "/config/myzarvodiscovery", true},
        {HttpCmdAddCamera,
         "/config/addavdev?avdevid=%d&avdevname=%@&hostname=%@&hostid=%@&protocol=%@&protocoltype=%@"
         "&account=%@&pass=%@&brand=%@&product=%@",
         true},
        {HttpCmdDelCamera, "/config/delavdev?avdevid=%d", true},
        {HttpCmdResetNVR, "/config/factory", true},
        {HttpCmdFormatHddRaid, "/config/storageformat?raid=%d", true},
        {HttpCmdFormatRaidStatus, "/config/storageformatpoll", true},
        {HttpCmdGetDateInfo, "/config/datetime?", true},
        {HttpCmdSetDateInfo, "/config/datetime?timezone=%@", true},
        {HttpCmdGetTimeZoneList, "/config/timezonelist?language=%d", true},
        {HttpCmdStartRecording, "/config/manrecord?record=1", true},
        // Two forms, by channel or by address: see its start.
        {HttpCmdRevisePassword, "/config/avdevchangepassword?avdevid=%@&oldpassword=%@&newpassword=%@", true},
        {HttpCmdVerifyCamPassword, "/config/avdevdetect?hostname=%@&account=%@&pass=%@&brand=%@&protocol=%@&product=%@",
         true},
        {HttpCmdLogin, "/config/login", true},
        {HttpCmdAvdevList, "/live/avdevlist", true},
    };
    for (const Command& entry : table)
        if (entry.cmd == cmd)
            return entry;
    // cmd must have a row above. Commands 12 to 14 have none, and reaching this point is undefined
    // behaviour rather than an error the caller could handle.
    Q_UNREACHABLE();
}

// ---------------------------------------------------------------------------------------------
// Making and sending requests

QString HttpConfig::peerOf(const TZarvoReply& record)
{
    // An address of all zeros counts as no address and yields an empty name, so recorders without
    // one do not share a "mac:" name. The requests and startResetNVR both take the name from here,
    // and it must be the same in both for the reset to forget the right recorder.
    const auto mac = record.devMac();
    if (std::all_of(mac.begin(), mac.end(), [](std::uint8_t b) { return b == 0; }))
        return {};
    return QStringLiteral("mac:") + UtilMethod::macToString(mac);
}

bool HttpConfig::prepare(HttpRequestBase& request, HttpRequestBase::BodyHandler onBody) const
{
    request.setTransport(m_transport, m_timeout, std::move(onBody));
    if (m_session)
        return true;
    // The starts still return a refused request, so the caller learns of the missing session
    // through the object it already holds. After false nothing may be sent on it.
    request.refuse(QStringLiteral("no recorder given"));
    return false;
}

void HttpConfig::sendTo(HttpRequestBase& request, const TZarvoReply& recorder, const QString& pathAndQuery, bool login) const
{
    const QString url = formatString(QStringLiteral("https://%@:%d"), UtilMethod::ipToString(recorder.devIp()), kHttpsPort)
        + pathAndQuery;
    // Only the login branch touches m_session, which is what lets command 0 run on a maker without
    // a session.
    if (login)
        request.transport().get(url, m_session->user, m_session->password, peerOf(recorder));
    else
        request.transport().get(url, std::nullopt, std::nullopt, peerOf(recorder));
}

// The arguments must match the row's placeholders in number, order and kind: text for %@, an int
// for %d. Nothing is escaped here, so text has to come in already encoded for a query.
template <typename... Args>
void HttpConfig::send(HttpRequestBase& request, int cmd, const Args&... args) const
{
    const Command& entry = command(cmd);
    const QString path = QString::fromLatin1(entry.path);
    // A command without arguments sends its path as it stands, without going through the
    // formatter.
    sendTo(request, m_session->record, sizeof...(Args) == 0 ? path : formatString(path, args...), entry.login);
}

// The request is returned whether it was sent or refused, so a start can hand it on without a
// check of its own.
template <typename Reply, typename Parse, typename... Args>
HttpRequest<Reply>* HttpConfig::single(QObject* caller, int cmd, Parse parse, const Args&... args) const
{
    auto* request = new HttpRequest<Reply>(caller);
    const bool ready = prepare(*request, [request, parse](const QByteArray& body) {
        // A request without a result has a finish that takes no value, so the two cases need
        // separate code; the parser runs in both.
        if constexpr (std::is_void_v<Reply>) {
            parse(body);
            request->finish();
        } else {
            request->finish(parse(body));
        }
    });
    if (ready)
        send(*request, cmd, args...);
    return request;
}

namespace {
// The parser of a reply that is not read.
struct Unread {
    // Serves commands 1, 8, 10 and 11. Whatever the body says, its arrival ends the request as
    // finished.
    void operator()(const QByteArray&) const {}
};
} // namespace

// ---------------------------------------------------------------------------------------------
// The commands

HttpRequest<QStringList>* HttpConfig::startGetRegStatusWithDeviceList(QObject* caller,
                                                                      const std::vector<TZarvoReply>& devices) const
{
    // Each recorder of the list in turn, without login; one status character each.
    auto* request = new HttpRequest<QStringList>(caller);
    // The number of statuses doubles as the index of the next recorder. With three recorders, the
    // first body makes the size 1 and devices[1] is asked; the third makes it 3 and the request
    // finishes. Status i therefore belongs to device i. The chain is shared because the handler
    // needs it after this method has returned.
    struct Chain {
        std::vector<TZarvoReply> devices;
        QStringList statuses;
    };
    auto chain = std::make_shared<Chain>(Chain{devices, {}});
    // A copy, because the maker may be a local variable of the caller that is gone when the first
    // reply comes.
    const HttpConfig maker = *this;
    // The transport is set directly and not through prepare, which would refuse the request when
    // there is no session.
    request->setTransport(m_transport, m_timeout, [request, chain, maker](const QByteArray& body) {
        chain->statuses.append(HttpReplyParser::parserRegistStatus(body));
        const std::size_t next = std::size_t(chain->statuses.size());
        if (next < chain->devices.size()) {
            const Command& entry = command(HttpCmdGetRegStatus);
            maker.sendTo(*request, chain->devices[next], QString::fromLatin1(entry.path), entry.login);
            return;
        }
        request->finish(chain->statuses);
    });
    // Has to come before devices.front(), which is undefined on an empty list. The finish waits
    // for a later turn of the event loop so that the caller can attach its handlers first, and
    // with the request as context it is dropped if the request is deleted before then.
    if (devices.empty()) {
        // Nothing to ask: the list of statuses is empty.
        QTimer::singleShot(0, request, [request] { request->finish(QStringList()); });
        return request;
    }
    const Command& entry = command(HttpCmdGetRegStatus);
    sendTo(*request, devices.front(), QString::fromLatin1(entry.path), entry.login);
    return request;
}

HttpRequest<void>* HttpConfig::startSetRegistStatus(QObject* caller) const
{
    return single<void>(caller, HttpCmdSetRegStatus, Unread{});
}

HttpRequest<THddInfoList>* HttpConfig::startGetHddInfo(QObject* caller) const
{
    // Storage id 0, then 1: one disk record each.
    auto* request = new HttpRequest<THddInfoList>(caller);
    // The number of records is also the next storage id: after the first body it is 1 and id 1 is
    // asked, after the second it is 2 and the request finishes. A finished list thus holds two
    // records, in the order of their ids.
    auto disks = std::make_shared<THddInfoList>();
    const HttpConfig maker = *this;
    const bool ready = prepare(*request, [request, disks, maker](const QByteArray& body) {
        disks->push_back(HttpReplyParser::parserHddinfo(body));
        if (disks->size() < 2) {
            maker.send(*request, HttpCmdGetHddInfo, int(disks->size()));
            return;
        }
        request->finish(*disks);
    });
    if (ready)
        send(*request, HttpCmdGetHddInfo, 0);
    return request;
}

HttpRequest<std::optional<QString>>* HttpConfig::startGetHddData(QObject* caller) const
{
    return single<std::optional<QString>>(caller, HttpCmdGetHddData, &HttpReplyParser::parserHddData);
}

HttpRequest<TMyzarvoInfo>* HttpConfig::startGetMyzarvoInfo(QObject* caller) const
{
    return single<TMyzarvoInfo>(caller, HttpCmdGetMyzarvoInfo, &HttpReplyParser::parserMyzarvoInfo);
}

HttpRequest<TMyzarvoRegInfo>* HttpConfig::startGetMyzarvoRegInfo(QObject* caller) const
{
    return single<TMyzarvoRegInfo>(caller, HttpCmdGetMyzarvoRegInfo, &HttpReplyParser::parserMyzarvoRegInfo);
}

HttpRequest<void>* HttpConfig::startSetMyzarvoAccount(QObject* caller, const QString& accountMail,
                                                      const QString& accountPassword) const
{
    return single<void>(caller, HttpCmdSetMyzarvoAccount, Unread{}, enc(accountMail), enc(accountPassword));
}

HttpRequest<TCameraInfoList>* HttpConfig::startCameraDiscovery(QObject* caller) const
{
    return single<TCameraInfoList>(caller, HttpCmdCameraDiscovery, &HttpReplyParser::parserCameraDiscovery);
}

HttpRequest<void>* HttpConfig::startAddCamera(QObject* caller, const TCameraInfo& camera, int devId) const
{
    const QString ip = camera.ip.value_or(QString());
    // The address is checked only when there is a session; without one, single refuses the
    // request, and the caller gets the missing recorder as the reason instead of the address.
    if (m_session && !isIpv4Literal(ip)) {
        auto* request = new HttpRequest<void>(caller);
        request->refuse(QStringLiteral("camera address is not an IPv4 address"));
        return request;
    }
    // A missing camera field becomes an empty value and is not left out, so the ten arguments keep
    // matching the ten placeholders. The model name fills two of them, avdevname and product.
    const QString model = enc(camera.modelName.value_or(QString()));
    return single<void>(caller, HttpCmdAddCamera, Unread{}, devId, model, enc(ip), enc(camera.mac.value_or(QString())),
                        QStringLiteral("1"), enc(camera.protocolType.value_or(QString())),
                        enc(base64(camera.userName.value_or(QString()))),
                        enc(base64(camera.passWord.value_or(QString()))), enc(camera.brandName.value_or(QString())),
                        model);
}

HttpRequest<void>* HttpConfig::startDelCamera(QObject* caller, int devId) const
{
    return single<void>(caller, HttpCmdDelCamera, Unread{}, devId);
}

HttpRequest<std::optional<QString>>* HttpConfig::startResetNVR(QObject* caller) const
{
    // Taken now, so the handler forgets the recorder that was asked even if the maker gets another
    // session meanwhile. Without a session the name is empty, but then the request is refused and
    // the handler does not run.
    const QString peer = m_session ? peerOf(m_session->record) : QString();
    // Forgetting happens only when a reply body arrives; a reset request that fails before that
    // leaves the pinned certificate and the connections as they were.
    auto* request = single<std::optional<QString>>(caller, HttpCmdResetNVR, [peer](const QByteArray& body) {
        // The recorder makes a new certificate when it resets: trust starts over for it, on new
        // connections.
        CertificatePinStore::instance().forget(peer);
        HttpGet::forgetConnections(peer);
        return HttpReplyParser::parserResetNVR(body, std::nullopt);
    });
    // The connection that carried the reset belongs to the old certificate, so it must not be kept
    // for a later command.
    request->setKeepsConnection(false);
    return request;
}

HttpRequest<TDateInfo>* HttpConfig::performGetDateInformation(QObject* caller) const
{
    return single<TDateInfo>(caller, HttpCmdGetDateInfo, &HttpReplyParser::parserDateInformation);
}

HttpRequest<std::optional<QString>>* HttpConfig::performSetDateInformation(QObject* caller, const QString& timezone) const
{
    // The recorder gets the caller's number plus one: "4" goes out as timezone=5. The parser
    // compares against the raised number as well, so callers must not add the one themselves.
    const QString zone = QString::number(HttpReplyParser::intValue(timezone) + 1);
    return single<std::optional<QString>>(
        caller, HttpCmdSetDateInfo,
        [zone](const QByteArray& body) { return HttpReplyParser::parserSetDateInformationn(body, zone); }, enc(zone));
}

HttpRequest<TTimeZoneListInfo>* HttpConfig::performGetTimeZoneListInformation(QObject* caller, int languageNumber) const
{
    return single<TTimeZoneListInfo>(caller, HttpCmdGetTimeZoneList, &HttpReplyParser::parserTimeZoneListInformation,
                                     languageNumber);
}

HttpRequest<TRecordingInfo>* HttpConfig::performStartRecording(QObject* caller) const
{
    return single<TRecordingInfo>(caller, HttpCmdStartRecording, &HttpReplyParser::parserRecordingInformation);
}

HttpRequest<TRevisePassInfo>* HttpConfig::performStartRevisingPassword(QObject* caller, const QString& key,
                                                                       const std::optional<QString>& avdevid,
                                                                       const QString& hostname, const QString& protocol,
                                                                       const QString& protocoltype,
                                                                       const QString& username,
                                                                       const QString& oldpassword,
                                                                       const QString& newpassword) const
{
    // Does not use single, because the key and the passwords have to be checked between prepare
    // and the sending, and because the command has two paths.
    auto* request = new HttpRequest<TRevisePassInfo>(caller);
    if (!prepare(*request, [request](const QByteArray& body) { request->finish(HttpReplyParser::parserRevisingPassword(body)); }))
        return request;
    // A key the cipher cannot read would encipher under an all-zero key; a password whose hex
    // form is odd or too long would arrive as zeros or cut. Neither goes out.
    if (!isUsableCipherKey(key)) {
        request->refuse(QStringLiteral("the recorder's login key is not usable"));
        return request;
    }
    const QString oldHex = StringToHex(oldpassword);
    const QString newHex = StringToHex(newpassword);
    if (!isEncipherable(oldHex) || !isEncipherable(newHex)) {
        request->refuse(QStringLiteral("the camera password cannot be enciphered"));
        return request;
    }
    // The enciphered texts go into the query as they are, without enc, so the cipher's output must
    // consist of characters that need no escape there.
    const QString oldEnc = encryptPassword(oldHex, key);
    const QString newEnc = encryptPassword(newHex, key);
    // The camera is named by its channel on the recorder when it has one, else by its address.
    if (avdevid) {
        // With a channel, the host name, the protocols and the user name are not used, which is
        // why the address is checked only after this branch.
        send(*request, HttpCmdRevisePassword, enc(*avdevid), oldEnc, newEnc);
        return request;
    }
    if (!isIpv4Literal(hostname)) {
        request->refuse(QStringLiteral("camera address is not an IPv4 address"));
        return request;
    }
    // The table holds only the form by channel, so this one goes to sendTo directly and has to
    // state the login itself.
    sendTo(*request, m_session->record,
           formatString(QStringLiteral("/config/avdevchangepassword?hostname=%@&protocol=%@&protocoltype=%@"
                                       "&username=%@&oldpassword=%@&newpassword=%@"),
                        enc(hostname), enc(protocol), enc(protocoltype), enc(base64(username)), oldEnc, newEnc),
           true);
    return request;
}

HttpRequest<TVerifyPassInfo>* HttpConfig::performStartVerifyCamPassword(QObject* caller, const QString& hostname,
                                                                        const QString& account, const QString& camPass,
                                                                        const QString& brand, const QString& protocol,
                                                                        const QString& product) const
{
    // As in startAddCamera, a missing session is left for single to report.
    if (m_session && !isIpv4Literal(hostname)) {
        auto* request = new HttpRequest<TVerifyPassInfo>(caller);
        request->refuse(QStringLiteral("camera address is not an IPv4 address"));
        return request;
    }
    // All six arguments are texts, so a wrong order would still compile: they must stay host name,
    // account, password, brand, protocol, product.
    return single<TVerifyPassInfo>(caller, HttpCmdVerifyCamPassword, &HttpReplyParser::parserVerifyCamPassword,
                                   enc(hostname), enc(base64(account)), enc(base64(camPass)), enc(brand), enc(protocol),
                                   enc(product));
}

HttpRequest<TLoginInfo>* HttpConfig::performStartLogin(QObject* caller) const
{
    return single<TLoginInfo>(caller, HttpCmdLogin, &HttpReplyParser::parserLogin);
}

HttpRequest<TCameraInfo2List>* HttpConfig::startCameraDiscovery_avdevlist(QObject* caller) const
{
    return single<TCameraInfo2List>(caller, HttpCmdAvdevList, &HttpReplyParser::parserCameraDiscovery_avdevlist);
}

// ---------------------------------------------------------------------------------------------
// Formatting

// The format chain: a format request per checked disk, bay by bay, each followed by polls of the
// recorder's progress one poll interval apart until the bay is done ("100") or failed ("-1").
// A RAID format is one request for the whole array, polled as its own command.
class FormatChain : public FormatRequest {
public:
    // m_cmd is the state of the chain: it names the exchange under way and so how the next body is
    // read. Two checked disks run as 4, then 5 until "100", then 4 again for the second bay, then
    // 5 until "100", then the end.
    FormatChain(QObject* caller, const HttpConfig& maker, const THddInfoList& hdds, std::optional<int> raid)
        : FormatRequest(caller)
        , m_maker(maker)
        , m_hdds(hdds)
        , m_raid(raid)
    {
        // Single shot, so the next poll is timed only after the reply to the last one has been
        // handled and two polls are never under way together.
        m_poll.setSingleShot(true);
        m_poll.setInterval(maker.m_pollInterval);
        // Sends whatever m_cmd holds when the timer fires, so m_cmd must already be a poll command
        // when the timer is started.
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { m_maker.send(*this, m_cmd); });
    }

    void start()
    {
        if (!m_maker.prepare(*this, [this](const QByteArray& body) { onBody(body); }))
            return;
        // Tests whether a number was given, not its value: a raid of 0 still formats the array and
        // goes out as raid=0. In this branch m_hdd only labels the progress reports.
        if (m_raid) {
            // The disk number the polls report: the first bay unless it is not checked.
            m_hdd = (!m_hdds.empty() && m_hdds.front().checked) ? 0 : 1;
            m_cmd = HttpCmdFormatHddRaid;
            m_maker.send(*this, m_cmd, *m_raid);
            return;
        }
        // The finish is put off to a later turn so that the caller, which has not yet received the
        // request, can attach its handlers.
        if (!sendNextFormatRequest()) // nothing checked: nothing to format
            QTimer::singleShot(0, this, [this] { finish(); });
    }

protected:
    // The timer belongs to this class, so a waiting poll has to be stopped here; otherwise it
    // would still be sent after the request has stopped.
    void halt() override { m_poll.stop(); }

private:
    // Replies to format requests and to polls both arrive here; m_cmd, still that of the exchange
    // just answered, tells them apart.
    void onBody(const QByteArray& body)
    {
        if (m_cmd == HttpCmdFormatHdd || m_cmd == HttpCmdFormatHddRaid) {
            // The reply to a format request is not read: the polls follow.
            m_cmd = m_cmd == HttpCmdFormatHddRaid ? HttpCmdFormatRaidStatus : HttpCmdFormatStatus;
            // The first poll also waits one interval, counted from the reply to the format
            // request.
            m_poll.start();
            return;
        }
        // No value means an empty poll. Only empty polls in a row count, as each value sets the
        // counter back to 0. With the defaults, the 60th in a row, after about a minute of waiting
        // plus the reply times, is turned into "-1".
        std::optional<QString> status = HttpReplyParser::parserFormatStatus(body);
        if (status) {
            m_emptyPolls = 0;
        } else if (++m_emptyPolls >= m_maker.m_maxEmptyPolls) {
            status = QStringLiteral("-1"); // the recorder stopped reporting progress: give up
        }
        // The progress report runs the caller's code, which may delete this object. The guard must
        // be tested before isRunning, since that call already needs the object to exist.
        const QPointer<FormatChain> self(this);
        // Bays count from 0 inside and from 1 in the report. A poll without a value is reported as
        // an empty text.
        progress(m_cmd, m_hdd + 1, status.value_or(QString()));
        if (!self || !isRunning())
            return; // the caller cancelled the format from its progress report
        // Done means the whole array for RAID, so the request finishes. For single disks it means
        // one bay: m_hdd moves on, and the request finishes only when no checked disk is left.
        if (status == QLatin1String("100")) {
            if (m_cmd == HttpCmdFormatStatus) {
                ++m_hdd;
                if (sendNextFormatRequest())
                    return;
            }
            return finish();
        }
        // A failed bay ends the whole chain, and later checked disks are not formatted. The end is
        // the same finish as after success, so the "-1" in the last progress report is what tells
        // the caller.
        if (status == QLatin1String("-1"))
            return finish();
        m_poll.start();
    }

    // The format request of the next checked disk from m_hdd on (two disks at most); false when
    // none is left.
    bool sendNextFormatRequest()
    {
        // m_hdd is left on the disk being formatted, so onBody must raise it before calling again
        // or the same disk would be formatted twice. With only the second of two disks checked, it
        // goes from 0 to 1 and sends; after "100" it is 2 and the result is false.
        const int count = int(std::min<std::size_t>(m_hdds.size(), 2));
        while (m_hdd < count && !m_hdds[std::size_t(m_hdd)].checked)
            ++m_hdd;
        if (m_hdd >= count)
            return false;
        m_cmd = HttpCmdFormatHdd;
        m_maker.send(*this, m_cmd, enc(m_hdds[std::size_t(m_hdd)].storageid.value_or(QString())), 0, 2);
        return true;
    }

    // Constant copies: a change to the caller's maker or disk list does not reach a format that is
    // already running.
    const HttpConfig m_maker;
    const THddInfoList m_hdds;
    const std::optional<int> m_raid;
    int m_cmd = HttpCmdFormatHdd;
    int m_hdd = 0;
    int m_emptyPolls = 0;
    QTimer m_poll;
};

FormatRequest* HttpConfig::format(QObject* caller, const THddInfoList& hdds, std::optional<int> raid) const
{
    auto* chain = new FormatChain(caller, *this, hdds, raid);
    // Started only after construction is complete. If start refuses the chain for want of a
    // session, it is returned all the same, so the caller can receive the failure.
    chain->start();
    return chain;
}

FormatRequest* HttpConfig::startFormatHdd(QObject* caller, const THddInfoList& hdds) const
{
    return format(caller, hdds, std::nullopt);
}

FormatRequest* HttpConfig::startFormatHdd_raid(QObject* caller, const THddInfoList& hdds, int raid) const
{
    return format(caller, hdds, raid);
}
