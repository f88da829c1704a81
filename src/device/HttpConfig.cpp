#include "device/HttpConfig.h"

#include "device/CameraCipher.h"
#include "device/CertificatePinStore.h"
#include "device/HttpGet.h"
#include "device/UtilMethod.h"
#include "platform/Formatter.h"

#include <QRegularExpression>
#include <algorithm>
#include <QUrl>

namespace {
constexpr int kHttpsPort = 443;

// A query value: unreserved ASCII stays, every other UTF-8 byte becomes %XX.
QString enc(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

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

template <typename T>
std::shared_ptr<T> emptied(std::shared_ptr<T>& list)
{
    if (!list)
        list = std::make_shared<T>();
    list->clear();
    return list;
}
} // namespace

HttpConfig::HttpConfig(QObject* parent)
    : HttpConfig(parent, nullptr)
{
}

HttpConfig::HttpConfig(QObject* parent, std::unique_ptr<HttpGet> transport)
    : QObject(parent)
{
    m_httpget = HttpGet::adopt(this, std::move(transport));
    connect(m_httpget, &HttpGet::httpDidFinish, this, &HttpConfig::onHttpDidFinish, Qt::DirectConnection);
    connect(m_httpget, &HttpGet::httpDidError, this, &HttpConfig::onHttpDidError, Qt::DirectConnection);
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(kPollInterval);
    connect(&m_pollTimer, &QTimer::timeout, this, &HttpConfig::pollFormat);
}

HttpConfig::~HttpConfig()
{
    m_pollTimer.stop();
    m_httpget->disconnect(this);
    m_httpget->close();
}

void HttpConfig::setRequestTimeout(std::chrono::milliseconds timeout) { m_httpget->setTimeout(timeout); }

void HttpConfig::setSession(const RecorderSession& session) { m_session = session; }

// ---------------------------------------------------------------------------------------------
// The command table

const HttpConfig::Command* HttpConfig::command(int cmd)
{
    static const Command table[] = {
        {HttpCmdGetRegStatus, "/config/myzarvoregstatus", false, &HttpConfig::parseRegStatus,
         [](HttpConfig& c) { emit c.didGetRegStatus(c.m_deviceRegList); }},
        {HttpCmdSetRegStatus, "/config/myzarvoregstatus?status=1", true, &HttpConfig::parseNothing,
         [](HttpConfig& c) { emit c.didSetRegistStatus(); }},
        {HttpCmdGetHddInfo, "/config/storageinfo?storageid=%d", true, &HttpConfig::parseHddInfo,
         [](HttpConfig& c) { emit c.didGetHddInfo(c.m_hddInfos); }},
        {HttpCmdGetHddData, "/config/datamatch", true, &HttpConfig::parseHddData,
         [](HttpConfig& c) { emit c.didGetHddData(c.m_match); }},
        {HttpCmdFormatHdd, "/config/storageformat?storageid=%@&partition=%d&fs=%d", true, &HttpConfig::parseFormatStarted,
         [](HttpConfig& c) { emit c.didFormatHdd(); }},
        {HttpCmdFormatStatus, "/config/storageformatpoll", true, &HttpConfig::parseFormatPoll,
         [](HttpConfig& c) { emit c.didFormatHdd(); }},
        {HttpCmdGetMyzarvoInfo, "/config/myzarvoportal", true, &HttpConfig::parseMyzarvoInfo,
         [](HttpConfig& c) { emit c.didGetMyzarvoInfo(c.m_myzarvoInfo); }},
        {HttpCmdGetMyzarvoRegInfo, "/config/myzarvoreginfo", true, &HttpConfig::parseMyzarvoRegInfo,
         [](HttpConfig& c) { emit c.didGetMyzarvoRegInfo(c.m_myzarvoRegInfo); }},
        {HttpCmdSetMyzarvoAccount, "/config/myzarvoreginfo?email=%@&password=%@&status=1", true, &HttpConfig::parseNothing,
         [](HttpConfig& c) { emit c.didSetMyzarvoAccount(); }},
        {HttpCmdCameraDiscovery, "/config/myzarvodiscovery", true, &HttpConfig::parseCameraDiscovery,
         [](HttpConfig& c) { emit c.didCameraDiscovery(c.m_cameraInfos); }},
        {HttpCmdAddCamera,
         "/config/addavdev?avdevid=%d&avdevname=%@&hostname=%@&hostid=%@&protocol=%@&protocoltype=%@"
         "&account=%@&pass=%@&brand=%@&product=%@",
         true, &HttpConfig::parseNothing,
         [](HttpConfig& c) { emit c.didAddCamera(); }},
        {HttpCmdDelCamera, "/config/delavdev?avdevid=%d", true, &HttpConfig::parseNothing,
         [](HttpConfig& c) { emit c.didDelCamera(); }},
        {HttpCmdResetNVR, "/config/factory", true, &HttpConfig::parseResetNVR,
         [](HttpConfig& c) { emit c.didResetNVR(c.m_watingTime); }},
        {HttpCmdFormatHddRaid, "/config/storageformat?raid=%d", true, &HttpConfig::parseFormatStarted,
         [](HttpConfig& c) { emit c.didFormatHdd_raid(); }},
        {HttpCmdFormatRaidStatus, "/config/storageformatpoll", true, &HttpConfig::parseFormatPoll,
         [](HttpConfig& c) { emit c.didFormatHdd_raid(); }},
        {HttpCmdGetDateInfo, "/config/datetime?", true, &HttpConfig::parseDateInfo,
         [](HttpConfig& c) { emit c.didGetDateInformation(c.m_dateInfos); }},
        {HttpCmdSetDateInfo, "/config/datetime?timezone=%@", true, &HttpConfig::parseSetDateInfo,
         [](HttpConfig& c) { emit c.didSetDateInformation(c.m_error); }},
        {HttpCmdGetTimeZoneList, "/config/timezonelist?language=%d", true, &HttpConfig::parseTimeZoneList,
         [](HttpConfig& c) { emit c.didGetTimeZoneListInformation(c.m_timeZoneListInfos); }},
        {HttpCmdStartRecording, "/config/manrecord?record=1", true, &HttpConfig::parseRecording,
         [](HttpConfig& c) { emit c.didStartRecording(c.m_recordingInfos); }},
        {HttpCmdRevisePassword, nullptr, true, &HttpConfig::parseRevisePassword,
         [](HttpConfig& c) { emit c.didStartRevisingPassword(c.m_revisePassInfos); }}, // two forms: see its start
        {HttpCmdVerifyCamPassword, "/config/avdevdetect?hostname=%@&account=%@&pass=%@&brand=%@&protocol=%@&product=%@",
         true, &HttpConfig::parseVerifyCamPassword,
         [](HttpConfig& c) { emit c.didStartVerifyCamPassword(c.m_verifyPassInfos); }},
        {HttpCmdLogin, "/config/login", true, &HttpConfig::parseLogin,
         [](HttpConfig& c) { emit c.didStartLogin(c.m_loginInfos); }},
        {HttpCmdAvdevList, "/live/avdevlist", true, &HttpConfig::parseAvdevList,
         [](HttpConfig& c) { emit c.didCameraDiscovery_avdevlist(c.m_cameraInfos2); }},
    };
    for (const Command& entry : table)
        if (entry.cmd == cmd)
            return &entry;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Starting commands

void HttpConfig::beginCommand(int cmd)
{
    m_httpget->close();
    m_pollTimer.stop();
    m_emptyPolls = 0;
    ++m_commandSerial;
    m_httpCmd = cmd;
    m_owner = m_turn;
}

bool HttpConfig::hasRecorder()
{
    if (m_session)
        return true;
    refuse(QStringLiteral("no recorder given"));
    return false;
}

QString HttpConfig::peerOf(const TZarvoReply& record)
{
    const auto mac = record.devMac();
    if (std::all_of(mac.begin(), mac.end(), [](std::uint8_t b) { return b == 0; }))
        return {};
    return QStringLiteral("mac:") + UtilMethod::macToString(mac);
}

void HttpConfig::sendTo(const TZarvoReply& recorder, const QString& pathAndQuery, bool login)
{
    const QString url = formatString(QStringLiteral("https://%@:%d"), UtilMethod::ipToString(recorder.devIp()), kHttpsPort)
        + pathAndQuery;
    if (login)
        m_httpget->get(url, m_session->user, m_session->password, peerOf(recorder));
    else
        m_httpget->get(url, std::nullopt, std::nullopt, peerOf(recorder));
}

template <typename... Args>
void HttpConfig::send(const Args&... args)
{
    const Command* entry = command(m_httpCmd);
    const QString path = QString::fromLatin1(entry->path);
    sendTo(m_session->record, sizeof...(Args) == 0 ? path : formatString(path, args...), entry->login);
}

void HttpConfig::refuse(const QString& why)
{
    HttpGet::refuseLater(this, m_commandSerial, why, [this](const HttpError& error) { emit httpDidError(error); });
}

void HttpConfig::startGetRegStatusWithDeviceList(const std::vector<TZarvoReply>& devices)
{
    beginCommand(HttpCmdGetRegStatus);
    m_deviceList = devices;
    emptied(m_deviceRegList);
    m_deviceCounter = 0;
    if (!m_deviceList.empty())
        sendRegStatusRequest();
}

void HttpConfig::sendRegStatusRequest()
{
    const Command* entry = command(HttpCmdGetRegStatus);
    sendTo(m_deviceList[std::size_t(m_deviceCounter)], QString::fromLatin1(entry->path), entry->login);
}

void HttpConfig::startSetRegistStatus()
{
    beginCommand(HttpCmdSetRegStatus);
    if (hasRecorder())
        send();
}

void HttpConfig::startGetHddInfo()
{
    beginCommand(HttpCmdGetHddInfo);
    emptied(m_hddInfos);
    m_hddCounter = 0;
    if (hasRecorder())
        sendHddInfoRequest();
}

void HttpConfig::sendHddInfoRequest() { send(m_hddCounter); }

void HttpConfig::startGetHddData()
{
    beginCommand(HttpCmdGetHddData);
    m_hddCounter = 0;
    if (hasRecorder())
        send();
}

void HttpConfig::startFormatHdd(const std::shared_ptr<THddInfoList>& hdds)
{
    beginCommand(HttpCmdFormatHdd);
    m_hddInfos = hdds ? hdds : std::make_shared<THddInfoList>();
    m_hddCounter = 0;
    if (hasRecorder())
        sendNextFormatRequest(); // nothing checked: nothing sent, no callback
}

bool HttpConfig::sendNextFormatRequest()
{
    const int count = int(std::min<std::size_t>(m_hddInfos->size(), 2));
    while (m_hddCounter < count && !(*m_hddInfos)[std::size_t(m_hddCounter)].checked)
        ++m_hddCounter;
    if (m_hddCounter >= count)
        return false;
    m_httpCmd = HttpCmdFormatHdd;
    const THddInfo& hdd = (*m_hddInfos)[std::size_t(m_hddCounter)];
    send(enc(hdd.storageid.value_or(QString())), 0, 2);
    return true;
}

void HttpConfig::startFormatHdd_raid(const std::shared_ptr<THddInfoList>& hdds, int raid)
{
    beginCommand(HttpCmdFormatHddRaid);
    m_hddInfos = hdds ? hdds : std::make_shared<THddInfoList>();
    m_hddCounter = (!m_hddInfos->empty() && m_hddInfos->front().checked) ? 0 : 1;
    if (hasRecorder())
        send(raid);
}

void HttpConfig::startGetMyzarvoInfo()
{
    beginCommand(HttpCmdGetMyzarvoInfo);
    m_myzarvoInfo = {};
    if (hasRecorder())
        send();
}

void HttpConfig::startGetMyzarvoRegInfo()
{
    beginCommand(HttpCmdGetMyzarvoRegInfo);
    m_myzarvoRegInfo = {};
    if (hasRecorder())
        send();
}

void HttpConfig::startSetMyzarvoAccount(const QString& accountMail, const QString& accountPassword)
{
    beginCommand(HttpCmdSetMyzarvoAccount);
    if (hasRecorder())
        send(enc(accountMail), enc(accountPassword));
}

void HttpConfig::startCameraDiscovery()
{
    beginCommand(HttpCmdCameraDiscovery);
    emptied(m_cameraInfos);
    if (hasRecorder())
        send();
}

void HttpConfig::startAddCamera(const TCameraInfo& camera, int devId)
{
    beginCommand(HttpCmdAddCamera);
    if (!hasRecorder())
        return;
    const QString ip = camera.ip.value_or(QString());
    if (!isIpv4Literal(ip))
        return refuse(QStringLiteral("camera address is not an IPv4 address"));
    const QString model = enc(camera.modelName.value_or(QString()));
    send(devId, model, enc(ip), enc(camera.mac.value_or(QString())), QStringLiteral("1"),
         enc(camera.protocolType.value_or(QString())), enc(base64(camera.userName.value_or(QString()))),
         enc(base64(camera.passWord.value_or(QString()))), enc(camera.brandName.value_or(QString())), model);
}

void HttpConfig::startDelCamera(int devId)
{
    beginCommand(HttpCmdDelCamera);
    if (hasRecorder())
        send(devId);
}

void HttpConfig::startResetNVR()
{
    beginCommand(HttpCmdResetNVR);
    if (hasRecorder())
        send();
}

void HttpConfig::performGetDateInformation()
{
    beginCommand(HttpCmdGetDateInfo);
    m_dateInfos = {};
    if (hasRecorder())
        send();
}

void HttpConfig::performSetDateInformation(const QString& timezone)
{
    beginCommand(HttpCmdSetDateInfo);
    m_timezone2 = QString::number(HttpReplyParser::intValue(timezone) + 1);
    if (hasRecorder())
        send(enc(m_timezone2));
}

void HttpConfig::performGetTimeZoneListInformation(int languageNumber)
{
    beginCommand(HttpCmdGetTimeZoneList);
    m_timeZoneListInfos = {};
    if (hasRecorder())
        send(languageNumber);
}

void HttpConfig::performStartRecording()
{
    beginCommand(HttpCmdStartRecording);
    m_recordingInfos = {};
    if (hasRecorder())
        send();
}

void HttpConfig::performStartRevisingPassword(const QString& key, const std::optional<QString>& avdevid,
                                              const QString& hostname, const QString& protocol,
                                              const QString& protocoltype, const QString& username,
                                              const QString& oldpassword, const QString& newpassword)
{
    beginCommand(HttpCmdRevisePassword);
    m_revisePassInfos = {};
    if (!hasRecorder())
        return;
    // A key the cipher cannot read would encipher under an all-zero key; a password whose hex
    // form is odd or too long would arrive as zeros or cut. Neither goes out.
    if (!isUsableCipherKey(key))
        return refuse(QStringLiteral("the recorder's login key is not usable"));
    const QString oldHex = StringToHex(oldpassword);
    const QString newHex = StringToHex(newpassword);
    if (!isEncipherable(oldHex) || !isEncipherable(newHex))
        return refuse(QStringLiteral("the camera password cannot be enciphered"));
    const QString oldEnc = encryptPassword(oldHex, key);
    const QString newEnc = encryptPassword(newHex, key);
    // The camera is named by its channel on the recorder when it has one, else by its address.
    if (avdevid) {
        sendTo(m_session->record,
               formatString(QStringLiteral("/config/avdevchangepassword?avdevid=%@&oldpassword=%@&newpassword=%@"),
                            enc(*avdevid), oldEnc, newEnc),
               true);
        return;
    }
    if (!isIpv4Literal(hostname))
        return refuse(QStringLiteral("camera address is not an IPv4 address"));
    sendTo(m_session->record,
           formatString(QStringLiteral("/config/avdevchangepassword?hostname=%@&protocol=%@&protocoltype=%@"
                                       "&username=%@&oldpassword=%@&newpassword=%@"),
                        enc(hostname), enc(protocol), enc(protocoltype), enc(base64(username)), oldEnc, newEnc),
           true);
}

void HttpConfig::performStartVerifyCamPassword(const QString& hostname, const QString& account, const QString& camPass,
                                               const QString& brand, const QString& protocol, const QString& product)
{
    beginCommand(HttpCmdVerifyCamPassword);
    m_verifyPassInfos = {};
    if (!hasRecorder())
        return;
    if (!isIpv4Literal(hostname))
        return refuse(QStringLiteral("camera address is not an IPv4 address"));
    send(enc(hostname), enc(base64(account)), enc(base64(camPass)), enc(brand), enc(protocol), enc(product));
}

void HttpConfig::performStartLogin()
{
    beginCommand(HttpCmdLogin);
    m_loginInfos = {};
    if (hasRecorder())
        send();
}

void HttpConfig::startCameraDiscovery_avdevlist()
{
    beginCommand(HttpCmdAvdevList);
    emptied(m_cameraInfos2);
    if (hasRecorder())
        send();
}

// ---------------------------------------------------------------------------------------------
// Replies

void HttpConfig::onHttpDidFinish(const QByteArray& datas)
{
    const QByteArray body = datas; // the transport's buffer is reused by the next request
    m_httpget->close();
    const Command* entry = command(m_httpCmd);
    if (!entry || (this->*entry->parse)(body))
        finish();
}

bool HttpConfig::parseRegStatus(const QByteArray& body)
{
    m_deviceRegList->append(HttpReplyParser::parserRegistStatus(body));
    if (++m_deviceCounter < int(m_deviceList.size())) {
        sendRegStatusRequest();
        return false;
    }
    return true;
}

bool HttpConfig::parseNothing(const QByteArray&) { return true; }

bool HttpConfig::parseHddInfo(const QByteArray& body)
{
    m_hddInfos->push_back(HttpReplyParser::parserHddinfo(body));
    if (++m_hddCounter <= 1) {
        sendHddInfoRequest();
        return false;
    }
    return true;
}

bool HttpConfig::parseHddData(const QByteArray& body)
{
    m_match = HttpReplyParser::parserHddData(body);
    return true;
}

bool HttpConfig::parseFormatStarted(const QByteArray&)
{
    m_httpCmd = m_httpCmd == HttpCmdFormatHddRaid ? HttpCmdFormatRaidStatus : HttpCmdFormatStatus;
    m_pollTimer.start();
    return false;
}

bool HttpConfig::parseFormatPoll(const QByteArray& body)
{
    handleFormatPoll(body);
    return false;
}

bool HttpConfig::parseMyzarvoInfo(const QByteArray& body)
{
    m_myzarvoInfo = HttpReplyParser::parserMyzarvoInfo(body);
    return true;
}

bool HttpConfig::parseMyzarvoRegInfo(const QByteArray& body)
{
    m_myzarvoRegInfo = HttpReplyParser::parserMyzarvoRegInfo(body);
    return true;
}

bool HttpConfig::parseCameraDiscovery(const QByteArray& body)
{
    *m_cameraInfos = HttpReplyParser::parserCameraDiscovery(body);
    return true;
}

bool HttpConfig::parseResetNVR(const QByteArray& body)
{
    m_watingTime = HttpReplyParser::parserResetNVR(body, m_watingTime);
    // The recorder makes a new certificate when it resets: trust starts over for it.
    CertificatePinStore::instance().forget(peerOf(m_session->record));
    m_httpget->clearConnections();
    return true;
}

bool HttpConfig::parseDateInfo(const QByteArray& body)
{
    m_dateInfos = HttpReplyParser::parserDateInformation(body);
    return true;
}

bool HttpConfig::parseSetDateInfo(const QByteArray& body)
{
    m_error = HttpReplyParser::parserSetDateInformationn(body, m_timezone2);
    return true;
}

bool HttpConfig::parseTimeZoneList(const QByteArray& body)
{
    m_timeZoneListInfos = HttpReplyParser::parserTimeZoneListInformation(body);
    return true;
}

bool HttpConfig::parseRecording(const QByteArray& body)
{
    m_recordingInfos = HttpReplyParser::parserRecordingInformation(body);
    return true;
}

bool HttpConfig::parseRevisePassword(const QByteArray& body)
{
    m_revisePassInfos = HttpReplyParser::parserRevisingPassword(body);
    return true;
}

bool HttpConfig::parseVerifyCamPassword(const QByteArray& body)
{
    m_verifyPassInfos = HttpReplyParser::parserVerifyCamPassword(body);
    return true;
}

bool HttpConfig::parseLogin(const QByteArray& body)
{
    m_loginInfos = HttpReplyParser::parserLogin(body);
    return true;
}

bool HttpConfig::parseAvdevList(const QByteArray& body)
{
    *m_cameraInfos2 = HttpReplyParser::parserCameraDiscovery_avdevlist(body);
    return true;
}

void HttpConfig::pollFormat()
{
    if ((m_httpCmd == HttpCmdFormatStatus || m_httpCmd == HttpCmdFormatRaidStatus) && m_session)
        send();
}

void HttpConfig::handleFormatPoll(const QByteArray& body)
{
    std::optional<QString> status = HttpReplyParser::parserFormatStatus(body);
    if (status) {
        m_emptyPolls = 0;
    } else if (++m_emptyPolls >= m_maxEmptyPolls) {
        status = QStringLiteral("-1"); // the recorder stopped reporting progress: give up
    }
    const int cmd = m_httpCmd;
    const quint64 serial = m_commandSerial;
    QPointer<HttpConfig> self(this);
    emit httpUpdateFormatStatus(cmd, m_hddCounter + 1, status.value_or(QString()));
    if (!self || serial != m_commandSerial)
        return; // the client went away or another command started from a receiver
    if (status == QLatin1String("100")) {
        if (cmd == HttpCmdFormatStatus) {
            ++m_hddCounter;
            if (sendNextFormatRequest())
                return;
        }
        return finish();
    }
    if (status == QLatin1String("-1"))
        return finish();
    m_pollTimer.start();
}

void HttpConfig::finish()
{
    if (const Command* entry = command(m_httpCmd))
        entry->announce(*this);
}

void HttpConfig::onHttpDidError(const HttpError& error) { emit httpDidError(error); }
