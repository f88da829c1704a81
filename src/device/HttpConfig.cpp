#include "device/HttpConfig.h"

#include "device/CameraCipher.h"
#include "device/CertificatePinStore.h"
#include "device/HttpGet.h"
#include "device/UtilMethod.h"
#include "platform/Formatter.h"
#include "platform/SendIfAnswers.h"

#include <QRegularExpression>
#include <QUrl>

namespace {
constexpr int kHttpsPort = 443;

// A query value: unreserved ASCII stays, every other UTF-8 byte becomes %XX.
QString enc(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString base64(const QString& value) { return QString::fromLatin1(value.toUtf8().toBase64()); }

// A form value (application/x-www-form-urlencoded): letters, digits and "*-._" stay, a space
// becomes "+", every other UTF-8 byte %XX.
QString formEncode(const QString& value)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (unsigned char c : value.toUtf8()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-'
            || c == '.' || c == '_')
            out += QChar(c);
        else if (c == ' ')
            out += u'+';
        else {
            out += u'%';
            out += QChar(hex[c >> 4]);
            out += QChar(hex[c & 0x0f]);
        }
    }
    return out;
}

// The portal host as the recorder names it: a host name or IPv4 address, optionally ":port".
bool isPortalHost(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(?=.{1,253}(:|$))[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*"
        "(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    if (m.hasCaptured(2)) {
        const int port = m.captured(2).toInt();
        return port >= 1 && port <= 65535;
    }
    return true;
}

// Characters a cookie value may hold (RFC 6265 cookie-octet).
bool isCookieValue(const QString& text)
{
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool ok = c == 0x21 || (c >= 0x23 && c <= 0x2B) || (c >= 0x2D && c <= 0x3A) || (c >= 0x3C && c <= 0x5B)
            || (c >= 0x5D && c <= 0x7E);
        if (!ok)
            return false;
    }
    return true;
}

bool isIpv4Literal(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])(\\.(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])){3}$"));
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

HttpConfig::HttpConfig(QObject* delegate, QObject* parent, std::unique_ptr<HttpGet> transport)
    : QObject(parent), m_theDelegate(delegate)
{
    if (!transport)
        transport = std::make_unique<HttpGet>(this);
    transport->setDelegate(this);
    m_httpget = transport.release();
    m_httpget->setParent(this);
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(kPollInterval);
    connect(&m_pollTimer, &QTimer::timeout, this, &HttpConfig::pollFormat);
}

HttpConfig::~HttpConfig()
{
    m_pollTimer.stop();
    m_httpget->setDelegate(nullptr);
    m_httpget->close();
}

void HttpConfig::setRequestTimeout(std::chrono::milliseconds timeout) { m_httpget->setTimeout(timeout); }

// ---------------------------------------------------------------------------------------------
// Starting commands

void HttpConfig::beginCommand(int cmd)
{
    m_httpget->close();
    m_pollTimer.stop();
    m_emptyPolls = 0;
    ++m_commandSerial;
    m_httpCmd = cmd;
}

bool HttpConfig::setDest(const TZarvoReply* dest)
{
    if (!dest) {
        m_destInfo.reset();
        refuse(QStringLiteral("no recorder given"));
        return false;
    }
    m_destInfo = *dest;
    return true;
}

QString HttpConfig::peerOf(const TZarvoReply& record)
{
    const auto mac = record.devMac();
    if (std::all_of(mac.begin(), mac.end(), [](std::uint8_t b) { return b == 0; }))
        return {};
    return QStringLiteral("mac:") + UtilMethod::macToString(mac);
}

QString HttpConfig::recorderUrl(const QString& pathAndQuery) const
{
    return formatString(QStringLiteral("https://%@:%d"), UtilMethod::ipToString(m_destInfo->devIp()), kHttpsPort) + pathAndQuery;
}

void HttpConfig::sendGet(const QString& pathAndQuery, const std::optional<QString>& user,
                         const std::optional<QString>& pass)
{
    m_httpget->get(recorderUrl(pathAndQuery), user, pass, peerOf(*m_destInfo));
}

void HttpConfig::refuse(const QString& why)
{
    const quint64 serial = m_commandSerial;
    QTimer::singleShot(0, this, [this, serial, why] {
        if (serial != m_commandSerial)
            return;
        const HttpError error{HttpError::Kind::InvalidRequest, QNetworkReply::ProtocolUnknownError, why};
        sendIfAnswers(m_theDelegate, &HttpDidErrorDelegate::onHttpDidError, static_cast<QObject*>(this), error);
    });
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
    m_destInfo = m_deviceList[std::size_t(m_deviceCounter)];
    sendGet(QStringLiteral("/config/myzarvoregstatus"), std::nullopt, std::nullopt);
}

void HttpConfig::startSetRegistStatus(const TZarvoReply* dest, const QString& user, const QString& password)
{
    beginCommand(HttpCmdSetRegStatus);
    m_userName = user;
    m_password = password;
    if (setDest(dest))
        sendGetStored(QStringLiteral("/config/myzarvoregstatus?status=1"));
}

void HttpConfig::startGetHddInfo(const TZarvoReply* dest, const QString& user, const QString& password)
{
    beginCommand(HttpCmdGetHddInfo);
    m_userName = user;
    m_password = password;
    emptied(m_hddInfos);
    m_hddCounter = 0;
    if (setDest(dest))
        sendHddInfoRequest();
}

void HttpConfig::sendHddInfoRequest()
{
    sendGetStored(formatString(QStringLiteral("/config/storageinfo?storageid=%d"), m_hddCounter));
}

void HttpConfig::startGetHddData(const TZarvoReply* dest, const QString& user, const QString& password)
{
    beginCommand(HttpCmdGetHddData);
    m_userName = user;
    m_password = password;
    m_hddCounter = 0;
    if (setDest(dest))
        sendGetStored(QStringLiteral("/config/datamatch"));
}

void HttpConfig::startFormatHdd(const std::shared_ptr<THddInfoList>& hdds, const TZarvoReply* dest,
                                const QString& user, const QString& password)
{
    beginCommand(HttpCmdFormatHdd);
    m_userName = user;
    m_password = password;
    m_hddInfos = hdds ? hdds : std::make_shared<THddInfoList>();
    m_hddCounter = 0;
    if (setDest(dest))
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
    sendGetStored(formatString(QStringLiteral("/config/storageformat?storageid=%@&partition=%d&fs=%d"),
                               enc(hdd.storageid.value_or(QString())), 0, 2));
    return true;
}

void HttpConfig::startFormatHdd_raid(const std::shared_ptr<THddInfoList>& hdds, const TZarvoReply* dest,
                                     const QString& user, const QString& password, int raid)
{
    beginCommand(HttpCmdFormatHddRaid);
    m_userName = user;
    m_password = password;
    m_hddInfos = hdds ? hdds : std::make_shared<THddInfoList>();
    m_hddCounter = (!m_hddInfos->empty() && m_hddInfos->front().checked) ? 0 : 1;
    if (setDest(dest))
        sendGetStored(formatString(QStringLiteral("/config/storageformat?raid=%d"), raid));
}

void HttpConfig::startGetMyzarvoInfo(const TZarvoReply* dest, const QString& user, const QString& password)
{
    beginCommand(HttpCmdGetMyzarvoInfo);
    m_userName = user;
    m_password = password;
    m_myzarvoInfo = {};
    if (setDest(dest))
        sendGetStored(QStringLiteral("/config/myzarvoportal"));
}

void HttpConfig::startGetMyzarvoRegInfo(const TZarvoReply* dest, const QString& user, const QString& password)
{
    beginCommand(HttpCmdGetMyzarvoRegInfo);
    m_userName = user;
    m_password = password;
    m_myzarvoRegInfo = {};
    if (setDest(dest))
        sendGetStored(QStringLiteral("/config/myzarvoreginfo"));
}

void HttpConfig::startSetMyzarvoAccount(const TZarvoReply* dest, const QString& user, const QString& password,
                                        const QString& accountMail, const QString& accountPassword)
{
    beginCommand(HttpCmdSetMyzarvoAccount);
    m_userName = user;
    m_password = password;
    m_accountMail = accountMail;
    m_accountPwd = accountPassword;
    if (setDest(dest))
        sendGetStored(formatString(QStringLiteral("/config/myzarvoreginfo?email=%@&password=%@&status=1"),
                                   enc(m_accountMail), enc(m_accountPwd)));
}

void HttpConfig::startCameraDiscovery(const TZarvoReply* dest, const QString& user, const QString& password)
{
    beginCommand(HttpCmdCameraDiscovery);
    m_userName = user;
    m_password = password;
    emptied(m_cameraInfos);
    if (setDest(dest))
        sendGetStored(QStringLiteral("/config/myzarvodiscovery"));
}

void HttpConfig::startAddCamera(const TZarvoReply* dest, const TCameraInfo& camera, int devId, const QString& user,
                                const QString& password)
{
    beginCommand(HttpCmdAddCamera);
    m_userName = user;
    m_password = password;
    m_camera = camera;
    m_devId = devId;
    if (!setDest(dest))
        return;
    const QString ip = camera.ip.value_or(QString());
    if (!isIpv4Literal(ip))
        return refuse(QStringLiteral("camera address is not an IPv4 address"));
    const QString model = enc(camera.modelName.value_or(QString()));
    sendGetStored(formatString(
        QStringLiteral("/config/addavdev?avdevid=%d&avdevname=%@&hostname=%@&hostid=%@&protocol=%@&protocoltype=%@"
                       "&account=%@&pass=%@&brand=%@&product=%@"),
        devId, model, enc(ip), enc(camera.mac.value_or(QString())), QStringLiteral("1"),
        enc(camera.protocolType.value_or(QString())), enc(base64(camera.userName.value_or(QString()))),
        enc(base64(camera.passWord.value_or(QString()))), enc(camera.brandName.value_or(QString())), model));
}

void HttpConfig::startDelCamera(const TZarvoReply* dest, int devId, const QString& user, const QString& password)
{
    beginCommand(HttpCmdDelCamera);
    m_userName = user;
    m_password = password;
    m_devId = devId;
    if (setDest(dest))
        sendGetStored(formatString(QStringLiteral("/config/delavdev?avdevid=%d"), devId));
}

void HttpConfig::sendPortalPost(const QString& path, const QString& cookie, const QString& body)
{
    const QString host = m_myzarvoInfo.portal_url.value_or(QString());
    if (!isPortalHost(host))
        return refuse(QStringLiteral("the recorder names no usable portal host"));
    m_httpget->postMyzarvo(formatString(QStringLiteral("https://%@"), host) + path, cookie, body);
}

void HttpConfig::startMyzarvoSignin(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                    const QString& email, const QString& password)
{
    beginCommand(HttpCmdMyzarvoSignin);
    m_myzarvoInfo = info;
    m_myzarvoRespStatus = false;
    m_myzarvoRespKey = QString();
    sendPortalPost(QStringLiteral("/account/?signin"), QString(),
                   formatString(QStringLiteral("client=wizard&wizard_version=%@&lang=%@&email=%@&password=%@&\r\n\r\n"),
                                formEncode(wizardVersion), formEncode(lang), formEncode(email), formEncode(password)));
}

void HttpConfig::startMyzarvoAdd(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                 const QString& devicePassword, const QString& respKey)
{
    beginCommand(HttpCmdMyzarvoAdd);
    m_myzarvoInfo = info;
    m_myzarvoRespStatus = false;
    m_myzarvoRespKey = respKey;
    if (!isCookieValue(respKey))
        return refuse(QStringLiteral("the sign-in key is not a cookie value"));
    sendPortalPost(
        QStringLiteral("/account/?add"), formatString(QStringLiteral("myzarvo=%@"), respKey),
        formatString(QStringLiteral("client=wizard&wizard_version=%@&lang=%@&vemli_no=%@&device_password=%@&dfp=%@&\r\n\r\n"),
                     formEncode(wizardVersion), formEncode(lang), formEncode(info.portal_number.value_or(QString())),
                     formEncode(devicePassword), formEncode(info.dfp.value_or(QString()))));
}

void HttpConfig::startMyzarvoNewAccount(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                        const QString& mail, const QString& password, const QString& verify,
                                        const QString& first, const QString& last)
{
    beginCommand(HttpCmdMyzarvoNewAccount);
    m_myzarvoInfo = info;
    m_myzarvoRespStatus = false;
    sendPortalPost(QStringLiteral("/signin"),
                   QString(),
                   formatString(QStringLiteral("client=wizard&wizard_version=%@&lang=%@&action=sign-up&accept=accept"
                                               "&email=%@&password=%@&password_verify=%@&name_first=%@&name_last=%@\r\n\r\n"),
                                formEncode(wizardVersion), formEncode(lang), formEncode(mail), formEncode(password),
                                formEncode(verify), formEncode(first), formEncode(last)));
}

void HttpConfig::startResetNVR(const TZarvoReply* dest, const QString& user, const QString& password)
{
    beginCommand(HttpCmdResetNVR);
    m_userName = user;
    m_password = password;
    if (setDest(dest))
        sendGetStored(QStringLiteral("/config/factory"));
}

void HttpConfig::performGetDateInformation(const TZarvoReply* dest, const QString& user, const QString& pass)
{
    beginCommand(HttpCmdGetDateInfo);
    m_dateInfos = {};
    if (setDest(dest))
        sendGet(QStringLiteral("/config/datetime?"), user, pass);
}

void HttpConfig::performSetDateInformation(const TZarvoReply* dest, const QString& user, const QString& pass,
                                           const QString& timezone)
{
    beginCommand(HttpCmdSetDateInfo);
    m_timezone2 = QString::number(HttpReplyParser::intValue(timezone) + 1);
    if (setDest(dest))
        sendGet(formatString(QStringLiteral("/config/datetime?timezone=%@"), enc(m_timezone2)), user, pass);
}

void HttpConfig::performGetTimeZoneListInformation(const TZarvoReply* dest, const QString& user, const QString& pass,
                                                   int languageNumber)
{
    beginCommand(HttpCmdGetTimeZoneList);
    m_timeZoneListInfos = {};
    if (setDest(dest))
        sendGet(formatString(QStringLiteral("/config/timezonelist?language=%d"), languageNumber), user, pass);
}

void HttpConfig::performStartRecording(const TZarvoReply* dest, const QString& user, const QString& pass)
{
    beginCommand(HttpCmdStartRecording);
    m_recordingInfos = {};
    if (setDest(dest))
        sendGet(QStringLiteral("/config/manrecord?record=1"), user, pass);
}

void HttpConfig::performStartRevisingPassword(const TZarvoReply* dest, const QString& user, const QString& pass,
                                              const QString& key, const std::optional<QString>& avdevid,
                                              const QString& hostname, const QString& protocol,
                                              const QString& protocoltype, const QString& username,
                                              const QString& oldpassword, const QString& newpassword)
{
    beginCommand(HttpCmdRevisePassword);
    m_revisePassInfos = {};
    if (!setDest(dest))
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
    if (avdevid) {
        sendGet(formatString(QStringLiteral("/config/avdevchangepassword?avdevid=%@&oldpassword=%@&newpassword=%@"),
                             enc(*avdevid), oldEnc, newEnc),
                user, pass);
        return;
    }
    if (!isIpv4Literal(hostname))
        return refuse(QStringLiteral("camera address is not an IPv4 address"));
    sendGet(formatString(QStringLiteral("/config/avdevchangepassword?hostname=%@&protocol=%@&protocoltype=%@"
                                        "&username=%@&oldpassword=%@&newpassword=%@"),
                         enc(hostname), enc(protocol), enc(protocoltype), enc(base64(username)), oldEnc, newEnc),
            user, pass);
}

void HttpConfig::performStartVerifyCamPassword(const TZarvoReply* dest, const QString& user, const QString& pass,
                                               const QString& hostname, const QString& account,
                                               const QString& camPass, const QString& brand,
                                               const QString& protocol, const QString& product)
{
    beginCommand(HttpCmdVerifyCamPassword);
    m_verifyPassInfos = {};
    if (!setDest(dest))
        return;
    if (!isIpv4Literal(hostname))
        return refuse(QStringLiteral("camera address is not an IPv4 address"));
    sendGet(formatString(QStringLiteral("/config/avdevdetect?hostname=%@&account=%@&pass=%@&brand=%@&protocol=%@&product=%@"),
                         enc(hostname), enc(base64(account)), enc(base64(camPass)), enc(brand), enc(protocol),
                         enc(product)),
            user, pass);
}

void HttpConfig::performStartLogin(const TZarvoReply* dest, const QString& user, const QString& pass)
{
    beginCommand(HttpCmdLogin);
    m_loginInfos = {};
    if (setDest(dest))
        sendGet(QStringLiteral("/config/login"), user, pass);
}

void HttpConfig::startCameraDiscovery_avdevlist(const TZarvoReply* dest, const QString& user, const QString& password)
{
    beginCommand(HttpCmdAvdevList);
    m_userName = user;
    m_password = password;
    emptied(m_cameraInfos2);
    if (setDest(dest))
        sendGetStored(QStringLiteral("/live/avdevlist"));
}

// ---------------------------------------------------------------------------------------------
// Replies

void HttpConfig::onHttpDidFinish(HttpGet* sender, const QByteArray& datas)
{
    if (sender != m_httpget)
        return;
    const QByteArray body = datas; // the transport's buffer is reused by the next request
    m_httpget->close();
    switch (m_httpCmd) {
    case HttpCmdGetRegStatus:
        m_deviceRegList->append(HttpReplyParser::parserRegistStatus(body));
        if (++m_deviceCounter < int(m_deviceList.size()))
            return sendRegStatusRequest();
        break;
    case HttpCmdSetRegStatus:
    case HttpCmdSetMyzarvoAccount:
    case HttpCmdAddCamera:
    case HttpCmdDelCamera:
        break;
    case HttpCmdGetHddInfo:
        m_hddInfos->push_back(HttpReplyParser::parserHddinfo(body));
        if (++m_hddCounter <= 1)
            return sendHddInfoRequest();
        break;
    case HttpCmdGetHddData:
        m_match = HttpReplyParser::parserHddData(body);
        break;
    case HttpCmdFormatHdd:
        m_httpCmd = HttpCmdFormatStatus;
        m_pollTimer.start();
        return;
    case HttpCmdFormatHddRaid:
        m_httpCmd = HttpCmdFormatRaidStatus;
        m_pollTimer.start();
        return;
    case HttpCmdFormatStatus:
    case HttpCmdFormatRaidStatus:
        return handleFormatPoll(body);
    case HttpCmdGetMyzarvoInfo:
        m_myzarvoInfo = HttpReplyParser::parserMyzarvoInfo(body);
        break;
    case HttpCmdGetMyzarvoRegInfo:
        m_myzarvoRegInfo = HttpReplyParser::parserMyzarvoRegInfo(body);
        break;
    case HttpCmdCameraDiscovery:
        *m_cameraInfos = HttpReplyParser::parserCameraDiscovery(body);
        break;
    case HttpCmdMyzarvoSignin:
    case HttpCmdMyzarvoNewAccount: {
        const PortalReply reply = HttpReplyParser::parserMyzarvoSignin(body);
        m_myzarvoRespStatus = reply.status;
        m_myzarvoRespKey = reply.key;
        break;
    }
    case HttpCmdMyzarvoAdd: {
        const PortalReply reply = HttpReplyParser::parserMyzarvoAdd(body);
        m_myzarvoRespStatus = reply.status;
        m_myzarvoRespKey = reply.key;
        break;
    }
    case HttpCmdResetNVR:
        m_watingTime = HttpReplyParser::parserResetNVR(body, m_watingTime);
        // The recorder makes a new certificate when it resets: trust starts over for it.
        CertificatePinStore::instance().forget(peerOf(*m_destInfo));
        m_httpget->clearConnections();
        break;
    case HttpCmdGetDateInfo:
        m_dateInfos = HttpReplyParser::parserDateInformation(body);
        break;
    case HttpCmdSetDateInfo:
        m_error = HttpReplyParser::parserSetDateInformationn(body, m_timezone2);
        break;
    case HttpCmdGetTimeZoneList:
        m_timeZoneListInfos = HttpReplyParser::parserTimeZoneListInformation(body);
        break;
    case HttpCmdStartRecording:
        m_recordingInfos = HttpReplyParser::parserRecordingInformation(body);
        break;
    case HttpCmdRevisePassword:
        m_revisePassInfos = HttpReplyParser::parserRevisingPassword(body);
        break;
    case HttpCmdVerifyCamPassword:
        m_verifyPassInfos = HttpReplyParser::parserVerifyCamPassword(body);
        break;
    case HttpCmdLogin:
        m_loginInfos = HttpReplyParser::parserLogin(body);
        break;
    case HttpCmdAvdevList:
        *m_cameraInfos2 = HttpReplyParser::parserCameraDiscovery_avdevlist(body);
        break;
    default:
        break;
    }
    finish();
}

void HttpConfig::pollFormat()
{
    if (m_httpCmd == HttpCmdFormatStatus || m_httpCmd == HttpCmdFormatRaidStatus)
        sendGetStored(QStringLiteral("/config/storageformatpoll"));
}

void HttpConfig::handleFormatPoll(const QByteArray& body)
{
    std::optional<QString> status = HttpReplyParser::parserFormatStatus(body);
    if (status) {
        m_emptyPolls = 0;
    } else if (++m_emptyPolls >= m_maxEmptyPolls) {
        status = QStringLiteral("-1"); // the recorder stopped reporting progress: give up
    }
    m_formatStatus = status;
    const int cmd = m_httpCmd;
    const quint64 serial = m_commandSerial;
    QPointer<HttpConfig> self(this);
    sendIfAnswers(m_theDelegate, &HttpUpdateFormatStatusDelegate::onHttpUpdateFormatStatus, this, cmd,
                  m_hddCounter + 1, status.value_or(QString()));
    if (!self || serial != m_commandSerial)
        return; // the client went away or another command started from the callback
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
    sendIfAnswers(m_theDelegate, &HttpConfigDidFinishDelegate::onHttpConfigDidFinish, this, m_httpCmd);
}

void HttpConfig::onHttpDidError(QObject* sender, const HttpError& error)
{
    if (sender != m_httpget)
        return;
    sendIfAnswers(m_theDelegate, &HttpDidErrorDelegate::onHttpDidError, static_cast<QObject*>(this), error);
}
