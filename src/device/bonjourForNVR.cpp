/*
 * Runs one service browse at a time and turns its answers into recorder records. searchNetService
 * starts a fresh list and the browse; each service found is handed to the backend for resolving,
 * and its id is kept in m_searchResults. A resolved answer with a known id goes to parserData,
 * which filters it, has its record reconfirmed, picks an IPv4 address and appends the converted
 * record to m_nvrs. returnData stops everything before it emits the list. The redirect of the
 * error output is separate, process-wide state, which the end of a browse also undoes.
 */
#include "device/bonjourForNVR.h"

#include "device/UtilMethod.h"
#include "platform/AvahiBrowser.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QTcpSocket>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kModel = QStringLiteral("HVQ-540L");
// Stands for "no usable address": addressText returns it for anything but IPv4, and parserData
// skips addresses that read like this.
const QString kNoAddress = QStringLiteral("0.0.0.0");

// The error output while it is sent to the log file, and where it went before.
int g_fdlog = -1;
// Both are -1 while nothing is redirected. They are set together and reset together, and g_fdlog
// is the one tested.
int g_savedStderr = -1;

void writeError(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

QString programName() { return QCoreApplication::applicationName(); }

// A text-record value read as UTF-8; none when the key is missing or the bytes are not UTF-8.
std::optional<QString> txtText(const QMap<QByteArray, QByteArray>& txt, const char* key)
{
    const auto it = txt.constFind(QByteArray(key));
    if (it == txt.constEnd())
        return std::nullopt;
    // Stateless makes a character cut off at the end of the value an error instead of something
    // held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result is assigned to the QString, so hasError() has to be
    // asked after this line.
    QString text = decoder.decode(it.value());
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Dotted-decimal text of a socket address's bytes 4-7: the address itself for IPv4. For IPv6
// those bytes are the flow information, which resolved addresses leave zero.
QString addressText(const QHostAddress& address)
{
    bool ok = false;
    const quint32 v4 = address.toIPv4Address(&ok);
    // toIPv4Address also succeeds for an IPv4-mapped IPv6 address, so the protocol is checked as
    // well.
    if (!ok || address.protocol() != QAbstractSocket::IPv4Protocol)
        return kNoAddress;
    // Highest byte first: 0xC0A80014 becomes 192, 168, 0, 20.
    const std::uint8_t b[4] = {std::uint8_t(v4 >> 24), std::uint8_t(v4 >> 16), std::uint8_t(v4 >> 8), std::uint8_t(v4)};
    return UtilMethod::ipToString(std::span<const std::uint8_t>(b, 4));
}

} // namespace

bonjourForNVR::bonjourForNVR(QObject* parent)
    : bonjourForNVR(parent, nullptr)
{
}

bonjourForNVR::bonjourForNVR(QObject* parent, std::unique_ptr<DnsSdBackend> backend)
    : QObject(parent)
    , m_backend(backend ? std::move(backend) : std::make_unique<AvahiBrowser>())
{
    m_backend->setListener(this);
    // Both timers end in returnData, which stops the other one, so a browse is reported once
    // whichever limit comes first.
    for (QTimer* t : {&m_timer1, &m_timer2}) {
        t->setSingleShot(true);
        connect(t, &QTimer::timeout, this, &bonjourForNVR::returnData);
    }
    m_timer1.setInterval(kCollectWindowMs);
    m_timer2.setInterval(kFindTimeoutMs);
}

bonjourForNVR::~bonjourForNVR()
{
    // The listener goes first, so that nothing the two stops cause can be reported to an object
    // being destroyed.
    m_backend->setListener(nullptr);
    stopResolving();
    m_backend->stopBrowse();
}

void bonjourForNVR::setTimeouts(int findMs, int collectMs, int resolveMs)
{
    m_timer2.setInterval(findMs);
    m_timer1.setInterval(collectMs);
    m_resolveTimeoutMs = resolveMs;
}

void bonjourForNVR::searchNetService(const QString& type, const std::optional<QString>& domain)
{
    // The services of an earlier browse are given up.
    stopResolving();
    // A new list object instead of clearing the old one: a receiver that still holds the earlier
    // list keeps its contents.
    m_nvrs = std::make_shared<NvrList>();
    // A window still running from the earlier browse would cut this one short.
    m_timer1.stop();
    m_backend->browse(type, domain.value_or(QString()));
    if (!m_timer2.isActive())
        m_timer2.start();
}

void bonjourForNVR::onServiceFound(const DnsSdServiceId& service)
{
    m_timer2.stop();
    if (!m_timer1.isActive())
        m_timer1.start(); // later finds do not move the end of the browse
    m_searchResults.push_back(m_backend->resolve(service, m_resolveTimeoutMs));
}

void bonjourForNVR::onServiceResolved(int resolveId, const DnsSdResolved& result)
{
    // stopResolving empties the ids, so a late answer from an ended browse cannot enter the new
    // list. An id stays here after its answer; a repeated answer is caught by the address check in
    // parserData.
    if (std::find(m_searchResults.begin(), m_searchResults.end(), resolveId) == m_searchResults.end())
        return;
    parserData(result);
}

void bonjourForNVR::onResolveFailed(int, const DnsSdError&)
{
    // A service that does not resolve is left out.
}

void bonjourForNVR::parserData(const DnsSdResolved& result)
{
    const QMap<QByteArray, QByteArray>& txt = result.txt;
    const std::optional<QString> model = txtText(txt, "model_number");
    // The model may be part of a longer text, but upper and lower case must match.
    if (!model || !model->contains(kModel))
        return;
    const DnsSdServiceId& id = result.service;
    // The reconfirm also acts as a filter: a service whose name reconfirmRequest turns down, or
    // whose request the backend refuses, is not listed.
    if (ServiceReconfirmRecord(id.name, id.type, id.domain) != 0)
        return;

    BONHVQ b;
    b.serivce = id;
    b.domain = id.domain;
    b.name = id.name;
    b.type = id.type;
    b.hostname = result.hostName;

    // With several IPv4 addresses the last one is kept, but a single address that is already
    // listed drops the whole service.
    for (const QHostAddress& address : result.addresses) {
        const QString ip = addressText(address);
        if (ip == kNoAddress) {
            if (result.addresses.size() == 1)
                return;
            continue;
        }
        for (const TZarvoReply& known : *m_nvrs) {
            if (UtilMethod::ipToString(known.devIp()) == ip)
                return; // a recorder already listed
        }
        b.ip = ip;
        b.port = QString::number(result.port);
    }
    // Without an IPv4 address the record could not reach the recorder.
    if (!b.ip)
        return;

    b.mac = txtText(txt, "mac");
    b.qmt = txtText(txt, "qmt");
    b.dtype = txtText(txt, "dtype");
    b.hnf = txtText(txt, "hnf");
    b.model_number = model;
    b.myzarvo = txtText(txt, "myzarvo");
    b.myzarvor = txtText(txt, "myzarvor");
    b.version = txtText(txt, "version");
    b.wlan0_ssid = txtText(txt, "wlan0_ssid");
    // The shared list grows in place, so whoever holds nvrs() sees the recorder before newData is
    // emitted.
    m_nvrs->push_back(convertBONHVQToZarvoReplyStru(b));
}

void bonjourForNVR::stopResolving()
{
    for (int id : m_searchResults)
        m_backend->stopResolve(id);
    m_searchResults.clear();
}

void bonjourForNVR::returnData()
{
    m_backend->stopBrowse();
    stopResolving();
    m_timer1.stop();
    m_timer2.stop();
    closeRedirect();
    // The local copy keeps the list alive during the signal, even if a receiver deletes this
    // object. The emit must stay last, since no member may be touched after it.
    const std::shared_ptr<NvrList> list = m_nvrs;
    emit newData(list);
}

void bonjourForNVR::onBrowseFailed(const DnsSdError& error)
{
    closeRedirect();
    // While the collecting window runs, the failure is not signalled; newData still delivers what
    // was found when the window ends.
    if (!m_timer1.isActive())
        emit failToSearchNVR(error);
}

TZarvoReply bonjourForNVR::convertBONHVQToZarvoReplyStru(const BONHVQ& service)
{
    TZarvoReply r;
    UtilMethod::StringToIp(service.ip.value_or(QString()), r.devIp());
    UtilMethod::StringToMac(service.mac.value_or(QString()), r.devMac());
    StringToPort(service.port.value_or(QString()), r.devPort());
    StringToChar(service.model_number.value_or(QString()), r.devModel());
    StringToChar(service.version.value_or(QString()), r.devFirmware());
    return r;
}

void bonjourForNVR::StringToPort(const QString& text, std::span<std::uint8_t> outArry)
{
    // Leading white space, an optional sign, the digits up to the first other character.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    long long value = 0;
    // Clamping after each digit keeps a long number from overflowing. Such a text ends at INT_MAX,
    // whose low 16 bits are 65535.
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value = std::min<long long>(value * 10 + (text.at(i).unicode() - '0'), INT_MAX);
    // Only the low 16 bits remain: "65616" gives 80 and "-1" gives 65535.
    const auto port = std::uint16_t(negative ? -value : value);
    // A field of fewer than two bytes is left alone rather than half written. 8080 (0x1F90) is
    // stored as 0x90, 0x1F, the order UtilMethod::bytesToInt reads.
    if (outArry.size() >= 2) {
        outArry[0] = std::uint8_t(port & 0xff);
        outArry[1] = std::uint8_t(port >> 8);
    }
}

void bonjourForNVR::StringToChar(const QString& text, std::span<std::uint8_t> outArry)
{
    const QByteArray bytes = text.toUtf8();
    // A longer text is cut at the field's size, possibly inside a character, and no terminator is
    // added. After a shorter text the remaining bytes keep their value, which is zero in a fresh
    // record.
    std::memcpy(outArry.data(), bytes.constData(), std::min<std::size_t>(outArry.size(), std::size_t(bytes.size())));
}

std::optional<bonjourForNVR::ReconfirmRequest> bonjourForNVR::reconfirmRequest(const QString& name,
                                                                               const QString& serviceType,
                                                                               const QString& serviceDomain,
                                                                               QString* message)
{
    // The type and the domain must each bring their closing dot. "Cam", "_http._tcp." and "local."
    // give "Cam._http._tcp.local.", which splits into five parts: the last is empty and the one at
    // index 2 is the protocol.
    const QString fullName = name + QLatin1Char('.') + serviceType + serviceDomain;
    const QStringList parts = fullName.split(QLatin1Char('.'));
    if (parts.size() <= 4 || !parts.last().isEmpty())
        return std::nullopt;
    const QString protocol = parts.at(2).toLower();
    if (protocol != QLatin1String("_tcp") && protocol != QLatin1String("_udp"))
        return std::nullopt;

    ReconfirmRequest request;
    // Dropping the first part leaves the type and domain, "_http._tcp.local." in the example
    // above.
    request.recordName = parts.mid(1).join(QLatin1Char('.'));
    for (const QString& part : parts) {
        const QByteArray label = part.toUtf8();
        // DNS allows at most 63 bytes in a label. The UTF-8 bytes are counted, not the characters.
        if (label.size() > 63) {
            if (message)
                *message = QStringLiteral("%1: label too long: %2\n").arg(programName(), part);
            return std::nullopt;
        }
        // Each label follows its length, so "_tcp" becomes 4 and its four bytes. The empty last
        // part adds the single zero byte that ends a DNS name.
        request.rdata.append(char(label.size()));
        request.rdata.append(label);
    }
    // The DNS limit of 255 bytes for a whole name includes the length bytes and the closing zero.
    if (request.rdata.size() > 255) {
        if (message)
            *message = QStringLiteral("%1: record data too long\n").arg(programName());
        return std::nullopt;
    }
    return request;
}

int bonjourForNVR::ServiceReconfirmRecord(const QString& name, const QString& serviceType, const QString& serviceDomain)
{
    QString message;
    const std::optional<ReconfirmRequest> request = reconfirmRequest(name, serviceType, serviceDomain, &message);
    // Only the two length failures fill the message; a name of the wrong shape is refused
    // silently.
    if (!request) {
        if (!message.isEmpty())
            writeError(message);
        return 1;
    }
    const int result = m_backend->reconfirmRecord(request->recordName, kTypePtr, request->rdata);
    if (result != 0) {
        writeError(QStringLiteral("%1: reconfirm record error: %2\n").arg(programName(), QString::number(result)));
        return 1;
    }
    return 0;
}

void bonjourForNVR::serviceLookingUpIPAddress(const QString& hostName)
{
    m_backend->lookUpAddress(hostName, [](const QString&) {});
}

QString bonjourForNVR::logFilePath() { return Paths::portalInfoFolder() + QStringLiteral("/bonjourServiceLog.txt"); }

bool bonjourForNVR::redirectNSLogToDocuments()
{
    // A second call must not redirect again, or the saved descriptor would point at the log
    // instead of the original output.
    if (g_fdlog >= 0)
        return true;
    std::error_code ec;
    std::filesystem::create_directories(Paths::portalInfoFolder().toStdString(), ec);
    const int fd = ::open(logFilePath().toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600); // private even when an older file was not
    // Text still buffered belongs to the old target, so it is written out before the descriptor
    // changes.
    std::fflush(stderr);
    // Keeps a duplicate of the original error output, because dup2 closes the descriptor it
    // replaces.
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved < 0 || ::dup2(fd, STDERR_FILENO) < 0) {
        if (saved >= 0)
            ::close(saved);
        ::close(fd);
        return false;
    }
    g_fdlog = fd;
    g_savedStderr = saved;
    return true;
}

void bonjourForNVR::closeRedirect()
{
    if (g_fdlog < 0)
        return;
    // Pushes buffered text into the log before the original output is put back.
    std::fflush(stderr);
    ::dup2(g_savedStderr, STDERR_FILENO);
    ::close(g_savedStderr);
    ::close(g_fdlog);
    g_fdlog = -1;
    g_savedStderr = -1;
}

void bonjourForNVR::setupStream(const BONHVQ& service)
{
    if (!service.ip || !service.port)
        return;
    // deleteLater rather than delete, so this can be called from one of the old socket's own
    // signals.
    if (m_oStream)
        m_oStream->deleteLater();
    m_oStream = new QTcpSocket(this);
    m_oStream->connectToHost(*service.ip, quint16(service.port->toUInt()));
}

void bonjourForNVR::sendData(const QString& text)
{
    // Text is dropped without notice when there is no connection or it has been closed.
    if (m_oStream && m_oStream->isOpen())
        m_oStream->write(text.toUtf8());
}
