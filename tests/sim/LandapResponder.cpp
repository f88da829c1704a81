/*
 * Plays the LANDAP side of the simulated recorders on two UDP ports. A socket notifier starts
 * readPending(), which gives each datagram with its arrival details to handle(); from there probes
 * go to handleProbe() and other operations to handleRequest(), which changes the recorder through
 * carryOut() or passes a camera's message on. Replies leave through send(), at once or after a
 * delay. Each recorder's RecorderOptions, kept by MAC, bend this behaviour for tests and can be
 * changed by command() while running. start() must succeed before anything is answered, and every
 * datagram read leaves an entry in a short log.
 */
#include "LandapResponder.h"

#include "CameraWorld.h"
#include "LandapCodec.h"
#include "Lab.h"
#include "SimWorld.h"

#include <QNetworkInterface>
#include <QSettings>
#include <QSocketNotifier>
#include <QTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace landapsim {

namespace {

constexpr qsizetype kLogLength = 64;
// The reply length used when "short" is merely switched on instead of given a number.
constexpr int kDefaultShortLength = 10;
const QByteArray kAllMacs(6, '\xFF');

struct Stamp {
    quint32 seconds = 0;
    quint32 micros = 0;
};

Stamp now()
{
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // The seconds are cut to the 32 bits the header has room for; the micros are the remainder
    // below one million.
    return {quint32(quint64(us / 1000000) & 0xFFFFFFFFu), quint32(us % 1000000)};
}

std::optional<QByteArray> parseSix(const QString& hex)
{
    // Checked before decoding, because fromHex() skips characters that are no hex digits instead
    // of failing: "0011223344zz" would come out as five bytes.
    if (hex.size() != 12)
        return std::nullopt;
    for (QChar c : hex)
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return std::nullopt;
    return QByteArray::fromHex(hex.toLatin1());
}

QString readChangeIvConstant(const QJsonObject& config)
{
    // The simulator's own configuration wins. Without a text there, the settings file named by the
    // environment is read, or the user's settings when none is named, and last the built-in
    // default applies.
    const QJsonValue own = config.value(QStringLiteral("landap")).toObject().value(QStringLiteral("changeIvConstant"));
    if (own.isString())
        return own.toString();
    const QString file = qEnvironmentVariable("WIZARD_SETTINGS_FILE");
    std::unique_ptr<QSettings> settings =
        file.isEmpty() ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("HVQ-540L"),
                                                     QStringLiteral("SetupWizard"))
                       : std::make_unique<QSettings>(file, QSettings::IniFormat);
    return settings->value(QStringLiteral("landap15/changeIvConstant"), QStringLiteral("000000000000")).toString();
}

bool sameNetwork(quint32 a, quint32 b)
{
    // Every network counts as a /24 here, whatever netmask a recorder has: only the last byte of
    // the two addresses may differ.
    return (a & 0xFFFFFF00u) == (b & 0xFFFFFF00u);
}

// "on"/"off", numbers and texts of a run-time command, as JSON values.
QJsonValue commandValue(const QString& text)
{
    // Only these four words become booleans. "1" stays the number 1, which the on/off options
    // accept as on, while the text options turn numbers back into text.
    if (text == QLatin1String("on") || text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("off") || text == QLatin1String("false"))
        return false;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        return n;
    return text;
}

} // namespace

// --- options -------------------------------------------------------------------------------

QJsonObject RecorderOptions::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("answersBoth")] = answersBoth;
    o[QStringLiteral("hidden")] = hidden;
    o[QStringLiteral("probeLateMs")] = probeLateMs;
    o[QStringLiteral("probe1LateMs")] = probe1LateMs;
    o[QStringLiteral("refuse")] = refuse;
    o[QStringLiteral("retCode")] = retCode;
    o[QStringLiteral("silent")] = silent;
    o[QStringLiteral("dropReplies")] = dropReplies;
    o[QStringLiteral("lateMs")] = lateMs;
    // The special values are shown in the form set() accepts, so a value copied from the state can
    // be given back: -1 reads as true, 0 as false, anything else as the operation number.
    o[QStringLiteral("wrongOp")] = wrongOp == -1 ? QJsonValue(true) : wrongOp == 0 ? QJsonValue(false) : QJsonValue(wrongOp);
    o[QStringLiteral("short")] = shortLength == 0 ? QJsonValue(false) : QJsonValue(shortLength);
    o[QStringLiteral("malformed")] = malformed;
    o[QStringLiteral("otherAddress")] = otherAddressAuto ? QJsonValue(true)
                                        : otherAddress.isEmpty() ? QJsonValue(false)
                                                                 : QJsonValue(otherAddress);
    o[QStringLiteral("keepAddress")] = keepAddress;
    o[QStringLiteral("flags")] = flags;
    o[QStringLiteral("flags2")] = flags2;
    o[QStringLiteral("text1")] = QString::fromUtf8(text1);
    o[QStringLiteral("text2")] = QString::fromUtf8(text2);
    o[QStringLiteral("text3")] = QString::fromUtf8(text3);
    o[QStringLiteral("committed")] = committed;
    return o;
}

// Checks one value and stores it. Each helper writes its target only once the value has passed, so
// after a false return the option still has its old value. The error pointer must be valid, since
// every refusal writes the key and the reason through it.
bool RecorderOptions::set(const QString& key, const QJsonValue& value, QString* error)
{
    auto fail = [&](const QString& why) {
        *error = key + QStringLiteral(": ") + why;
        // Returns false so that a caller can report and leave in one statement.
        return false;
    };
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
        // The comparison with toInt() refuses fractions and numbers too large for an int: 2.5 can
        // equal no int, so it fails before the range is looked at.
        if (!value.isDouble() || value.toDouble() != double(value.toInt()) || value.toInt() < low || value.toInt() > high)
            return fail(QStringLiteral("wants a whole number from %1 to %2").arg(low).arg(high));
        target = value.toInt();
        return true;
    };
    auto byte = [&](quint8& target) {
        // Goes through an int so that the range is checked before narrowing; 256 is refused
        // instead of turning into 0.
        int v = 0;
        if (!number(v, 0, 255))
            return false;
        target = quint8(v);
        return true;
    };
    auto text = [&](QByteArray& target) {
        if (value.isDouble()) // a run-time command reads "123" as a number
            target = QByteArray::number(value.toInt());
        else if (value.isString())
            target = value.toString().toUtf8();
        else
            return fail(QStringLiteral("wants a text"));
        return true;
    };

    if (key == QLatin1String("answersBoth"))
        return flag(answersBoth);
    if (key == QLatin1String("hidden"))
        return flag(hidden);
    if (key == QLatin1String("refuse"))
        return flag(refuse);
    if (key == QLatin1String("silent"))
        return flag(silent);
    if (key == QLatin1String("malformed"))
        return flag(malformed);
    if (key == QLatin1String("keepAddress"))
        return flag(keepAddress);
    if (key == QLatin1String("committed"))
        return flag(committed);
    if (key == QLatin1String("probeLateMs"))
        return number(probeLateMs, 0, 600000);
    if (key == QLatin1String("probe1LateMs"))
        return number(probe1LateMs, 0, 600000);
    if (key == QLatin1String("lateMs"))
        return number(lateMs, 0, 600000);
    if (key == QLatin1String("dropReplies"))
        return number(dropReplies, 0, 1000000);
    // -1 means no forced code. 0 is a real choice: the request is then answered with success
    // although it is not carried out.
    if (key == QLatin1String("retCode"))
        return number(retCode, -1, 0xFFFF);
    if (key == QLatin1String("flags"))
        return byte(flags);
    if (key == QLatin1String("flags2"))
        return byte(flags2);
    if (key == QLatin1String("text1"))
        return text(text1);
    if (key == QLatin1String("text2"))
        return text(text2);
    if (key == QLatin1String("text3"))
        return text(text3);
    if (key == QLatin1String("wrongOp")) {
        // Booleans are handled first because number() takes none. On is stored as -1, which the
        // number range below leaves out, so it cannot be confused with an operation number.
        if (value.isBool()) {
            wrongOp = value.toBool() ? -1 : 0;
            return true;
        }
        return number(wrongOp, 0, 0xFFFF);
    }
    if (key == QLatin1String("short")) {
        if (value.isBool()) {
            shortLength = value.toBool() ? kDefaultShortLength : 0;
            return true;
        }
        // The upper limit is 29, one byte less than the longer header; handleRequest() cuts
        // further where the reply itself is shorter.
        return number(shortLength, 0, kHeaderLength15 - 1);
    }
    if (key == QLatin1String("otherAddress")) {
        // On only records the wish: replySource() looks for an address each time a reply is made.
        // Both on and off forget an address given earlier.
        if (value.isBool()) {
            otherAddressAuto = value.toBool();
            otherAddress.clear();
            return true;
        }
        if (!value.isString())
            return fail(QStringLiteral("wants on, off or an IPv4 address"));
        const QString address = value.toString();
        // An empty text passes and has the effect of off, since replySource() ignores an empty
        // address.
        if (!address.isEmpty() && QHostAddress(address).protocol() != QAbstractSocket::IPv4Protocol)
            return fail(QStringLiteral("%1 is no IPv4 address").arg(address));
        otherAddressAuto = false;
        otherAddress = address;
        return true;
    }
    return fail(QStringLiteral("unknown option"));
}

// --- the responder -------------------------------------------------------------------------

Responder::Responder(SimWorld& world, QObject* parent)
    : QObject(parent)
    , m_world(world)
{
}

Responder::~Responder()
{
    // The notifier goes before its descriptor is closed, so that it never watches a closed number
    // or one the system has given out again.
    for (Endpoint* e : {&m_endpoint, &m_endpoint15}) {
        delete e->notifier;
        if (e->fd >= 0)
            ::close(e->fd);
    }
}

// Reads the whole configuration before opening a socket, so a bad constant or option fails without
// touching the ports. On failure the reason is in error and the caller must not expect replies.
bool Responder::start(const QJsonObject& config, QString* error)
{
    const QString constant = readChangeIvConstant(config);
    const auto six = parseSix(constant);
    if (!six) {
        *error = QStringLiteral("landap15/changeIvConstant must be 12 hex digits, not \"%1\"").arg(constant);
        return false;
    }
    m_changeIvConstant = *six;

    // "committed" is not among the keys: it starts from its default and is changed by a commit
    // request or by a command.
    static const QStringList optionKeys{
        QStringLiteral("answersBoth"), QStringLiteral("hidden"),   QStringLiteral("probeLateMs"), QStringLiteral("probe1LateMs"),
        QStringLiteral("refuse"),      QStringLiteral("retCode"),  QStringLiteral("silent"),
        QStringLiteral("dropReplies"), QStringLiteral("lateMs"),   QStringLiteral("wrongOp"),
        QStringLiteral("short"),       QStringLiteral("malformed"), QStringLiteral("otherAddress"),
        QStringLiteral("keepAddress"), QStringLiteral("flags"),    QStringLiteral("flags2"),
        QStringLiteral("text1"),       QStringLiteral("text2"),    QStringLiteral("text3")};
    for (const SimRecorder& r : m_world.recorders) {
        // The lookup creates an entry even for a recorder without any option, which is why state()
        // lists them all. Recorders with the same MAC would share one entry.
        RecorderOptions& options = m_options[r.mac];
        for (const QString& key : optionKeys) {
            if (!r.config.contains(key))
                continue;
            QString why;
            if (!options.set(key, r.config.value(key), &why)) {
                *error = QStringLiteral("recorder %1: %2").arg(r.macText(), why);
                return false;
            }
        }
    }
    // The second port is not tried when the first fails.
    return openEndpoint(m_endpoint, kPort, error) && openEndpoint(m_endpoint15, kPort15, error);
}

bool Responder::openEndpoint(Endpoint& endpoint, quint16 port, QString* error)
{
    // Non-blocking is essential: readPending() reads until recvmsg() reports that nothing is left,
    // and a blocking socket would stop the event loop there.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = QStringLiteral("socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Stored before the steps that can still fail, so that the destructor closes the descriptor
    // after an early return.
    endpoint.fd = fd;
    endpoint.port = port;
    const int one = 1;
    // Other modules (simulated cameras) may listen on the same port: broadcasts reach every
    // socket bound with SO_REUSEADDR.
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    // Unlike the two options above, this one must work. The socket is bound to all addresses, and
    // only this information tells hears() where a datagram was sent and on which interface it came
    // in.
    if (::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &one, sizeof one) != 0) {
        *error = QStringLiteral("IP_PKTINFO: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        *error = QStringLiteral("bind to port %1: %2").arg(port).arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    endpoint.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    // The lambda keeps a reference to the endpoint, which is a member of this object and so lives
    // as long as the connection.
    connect(endpoint.notifier, &QSocketNotifier::activated, this, [this, &endpoint] { readPending(endpoint); });
    return true;
}

void Responder::readPending(Endpoint& endpoint)
{
    // Larger than any UDP payload, so no datagram is cut off.
    QByteArray buffer(65536, Qt::Uninitialized);
    for (;;) {
        sockaddr_in from{};
        iovec iov{buffer.data(), size_t(buffer.size())};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
        // Built anew for every datagram, because recvmsg() overwrites the name and control
        // lengths; reused, they could be too small for the next one.
        msghdr message{};
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
        message.msg_iov = &iov;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(endpoint.fd, &message, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return; // EAGAIN: nothing more; other errors: wait for the next notification
        }
        Arrival arrival;
        arrival.from = QHostAddress(ntohl(from.sin_addr.s_addr));
        arrival.fromPort = ntohs(from.sin_port);
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info{};
                // Copied rather than cast, since the data of a control message need not be aligned
                // for the structure.
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                // This is the destination written in the IP header, so a broadcast still shows as
                // a broadcast address. If the system sends no such message, hears() goes without
                // the check.
                arrival.to = QHostAddress(ntohl(info.ipi_addr.s_addr));
                arrival.ifindex = info.ipi_ifindex;
            }
        }
        // left() copies just the bytes received. An empty datagram goes the same way and is logged
        // as no LANDAP message.
        handle(endpoint.port, buffer.left(n), arrival);
    }
}

void Responder::handle(quint16 port, const QByteArray& datagram, const Arrival& arrival)
{
    QJsonObject log;
    log[QStringLiteral("port")] = port;
    log[QStringLiteral("from")] = QStringLiteral("%1:%2").arg(arrival.from.toString()).arg(arrival.fromPort);
    log[QStringLiteral("to")] = arrival.to.toString();
    log[QStringLiteral("length")] = int(datagram.size());
    // Long datagrams are shown by their first 1024 bytes only; "length" above has the full size.
    log[QStringLiteral("hex")] = QString::fromLatin1(datagram.left(1024).toHex());
    const auto header = parseHeader(datagram);
    // Both conditions are needed: a client that shares a device's address but sends from another
    // port must still be answered.
    if (arrival.fromPort == port && isDeviceAddress(arrival.from)) {
        // A simulated device's own answer to a sender on this port: answering it would never end.
        log[QStringLiteral("note")] = QStringLiteral("sent by a simulated device");
    } else if (!header) {
        log[QStringLiteral("note")] = QStringLiteral("not a LANDAP message");
    } else {
        log[QStringLiteral("op")] = header->op;
        log[QStringLiteral("proto")] = header->protoVersion;
        // Searches are taken on both ports, everything else on kPort alone, even when it has the
        // 30-byte header of generation 1.5.
        if (header->op == kOpSearch)
            handleProbe(port, *header, log, arrival);
        else if (port == kPort)
            handleRequest(*header, datagram, log, arrival);
        else
            log[QStringLiteral("note")] = QStringLiteral("only probes are answered on this port");
    }
    addLog(log);
}

void Responder::handleProbe(quint16 port, const Header& header, QJsonObject& log, const Arrival& arrival)
{
    const bool probe15 = port == kPort15;
    QJsonArray answered;
    for (const SimRecorder& r : m_world.recorders) {
        // A probe names either one recorder by its MAC or all of them with six FF bytes.
        if (header.destMac != kAllMacs && header.destMac != r.mac)
            continue;
        const RecorderOptions& options = optionsOf(r);
        // "hidden" affects probes only: such a recorder still carries out requests sent to its
        // MAC. "silent" is the reverse and is not looked at here.
        if (options.hidden || !hears(r.ip, arrival))
            continue;
        // The generation 1.5 port is answered by generation 1.5 recorders only. On the other port
        // generation 1 always qualifies, and generation 1.5 only with answersBoth.
        if (probe15 ? !r.generation15 : (r.generation15 && !options.answersBoth))
            continue;
        // The extra delay counts on the generation-1 port only: with probeLateMs 200 and
        // probe1LateMs 300, a recorder answers there after 500 ms and on the other port after 200
        // ms.
        send(port, {discoveryReply(r, options, probe15), replySource(r, options), arrival.from, arrival.fromPort,
                     options.probeLateMs + (probe15 ? 0 : options.probe1LateMs)});
        answered.append(r.macText());
    }
    // Lists the recorders that were given a reply to send, which may still be waiting for its
    // delay or fail to leave.
    log[QStringLiteral("answered")] = answered;
}

void Responder::handleRequest(const Header& header, const QByteArray& datagram, QJsonObject& log,
                              const Arrival& arrival)
{
    // There is one note per entry, and a later one replaces an earlier one: "reply dropped" hides
    // "refuse", while the code stays in the log.
    auto note = [&log](const QString& text) { log[QStringLiteral("note")] = text; };
    SimRecorder* recorder = m_world.recorderByMac(header.destMac);
    if (!recorder) {
        // Recorders come first; a camera is looked for only when no recorder has the MAC, and one
        // without LANDAP counts as unknown.
        if (camerasim::Camera* camera = camerasim::cameraByMac(header.destMac); camera && camera->landap) {
            answerCamera(*camera, header, datagram, log, arrival);
            return;
        }
        note(QStringLiteral("no recorder has this MAC"));
        return;
    }
    log[QStringLiteral("mac")] = recorder->macText();
    if (header.protoVersion != kProto1 && header.protoVersion != kProto15) {
        note(QStringLiteral("unknown protocol version"));
        return;
    }
    if (header.protoVersion == kProto15 && !recorder->generation15) {
        note(QStringLiteral("a generation-1 recorder does not understand the 30-byte header"));
        return;
    }
    if (!hears(recorder->ip, arrival)) {
        note(QStringLiteral("sent to another network"));
        return;
    }
    // A reference, not a copy, because dropped replies are counted down in it and carryOut() may
    // change it.
    RecorderOptions& options = optionsOf(*recorder);
    if (options.silent) {
        note(QStringLiteral("silent"));
        return;
    }
    if (header.op != kOpVerifyUser && header.op != kOpChangeUser && header.op != kOpSetNetwork && header.op != kOpCommit) {
        note(QStringLiteral("unknown operation"));
        return;
    }
    // The header length depends on the version: a generation 1.5 user check has 30 + 128 = 158
    // bytes and must state 128. parseHeader() has made sure that the datagram is not shorter than
    // its header.
    if (header.bodyLength != datagram.size() - header.length()) {
        note(QStringLiteral("bodyLength %1 does not match the %2 body bytes")
                 .arg(header.bodyLength)
                 .arg(datagram.size() - header.length()));
        return;
    }

    // Taken before the request is carried out: a new address applies to later replies.
    const QHostAddress source = replySource(*recorder, options);
    // Copied early for the same reason: after a set-network request recorder->ip already holds the
    // new address, while this reply still carries the old one.
    const QByteArray ownIp = ipBytes(recorder->ip);
    int code = 0;
    // "refuse" wins over "retCode", and both skip carryOut(), so the recorder stays unchanged
    // whatever code is reported. 2 is also the code carryOut() uses for its refusals.
    if (options.refuse) {
        code = 2;
        note(QStringLiteral("refuse"));
    } else if (options.retCode >= 0) {
        code = options.retCode;
        note(QStringLiteral("retCode"));
    } else {
        QString why;
        code = carryOut(*recorder, options, header, datagram.mid(header.length()), &why);
        if (!why.isEmpty())
            note(why);
    }
    log[QStringLiteral("code")] = code;
    // Comes after the request was carried out, so a lost reply leaves the change in place, as on a
    // real network. A value of 2 loses the next two replies to requests; probes do not use up the
    // count.
    if (options.dropReplies > 0) {
        --options.dropReplies;
        note(QStringLiteral("reply dropped"));
        return;
    }

    Header reply;
    reply.seq = header.seq;
    reply.op = header.op;
    // Both branches give an operation other than the requested one: a user check is answered as a
    // user change, everything else as a user check.
    if (options.wrongOp == -1)
        reply.op = header.op == kOpVerifyUser ? kOpChangeUser : kOpVerifyUser;
    else if (options.wrongOp > 0)
        reply.op = quint16(options.wrongOp);
    reply.destMac = recorder->mac;
    reply.destIp = ownIp;
    reply.retStatus = quint16(code);
    reply.protoVersion = header.protoVersion;
    if (reply.protoVersion == kProto15) {
        const Stamp stamp = now();
        reply.stampSeconds = stamp.seconds;
        reply.stampMicros = stamp.micros;
    }
    QByteArray bytes = buildHeader(reply);
    // Wipes the FD FD magic, so that a reader like parseHeader() rejects the reply although its
    // length is right.
    if (options.malformed) {
        bytes[0] = 0;
        bytes[1] = 0;
    }
    // At least one byte always goes missing: with "short" at 29, a 30-byte reply is cut to 29 and
    // a 22-byte one to 21.
    if (options.shortLength > 0)
        bytes.truncate(qMin<qsizetype>(options.shortLength, bytes.size() - 1));
    send(kPort, {bytes, source, arrival.from, arrival.fromPort, options.lateMs});
}

// Checks the credentials and applies the request. Returns 0 when done, or 2 with the reason in
// note. Anything that can be refused is tested before the recorder is changed, so a refusal leaves
// it as it was.
int Responder::carryOut(SimRecorder& recorder, RecorderOptions& options, const Header& header, const QByteArray& body,
                        QString* note)
{
    const QByteArray user = recorder.user.toUtf8();
    const QByteArray password = recorder.password.toUtf8();
    auto refused = [note](const QString& why) {
        *note = why;
        return 2;
    };

    if (header.protoVersion == kProto15 && (header.op == kOpVerifyUser || header.op == kOpChangeUser)) {
        // The plain text is made of 64-byte slots: name and proof, and for a change also the new
        // name and new password. Bytes beyond them are ignored.
        const int needed = header.op == kOpVerifyUser ? 128 : 256;
        if (body.size() < needed)
            return refused(QStringLiteral("body too short"));
        // The two operations start the counter from different six bytes, the recorder's MAC or the
        // configured constant. Sender and simulator must agree on them, or the decrypted text is
        // garbage.
        const QByteArray six = header.op == kOpVerifyUser ? recorder.mac : m_changeIvConstant;
        const auto plain = aes256Ctr(aesKey(password, recorder.mac),
                                     stampIv(six, header.stampSeconds, header.stampMicros), body.left(needed));
        if (!plain)
            return refused(QStringLiteral("cipher failed"));
        const auto name = decodeBase64Slot(plain->mid(0, 64));
        const QByteArray proof = plain->mid(64, 64);
        // Counter mode has no integrity check, so decrypting with a wrong password succeeds and
        // yields noise. It is noticed only here, by the name and by the proof, which also ties the
        // message to the stamp in its header.
        if (!name || *name != user
            || proof != passwordProof(password, stampText(header.stampSeconds, header.stampMicros)))
            return refused(QStringLiteral("wrong credentials"));
        if (header.op == kOpChangeUser) {
            const auto newName = decodeBase64Slot(plain->mid(128, 64));
            const auto newPassword = decodeBase64Slot(plain->mid(192, 64));
            // Both slots are decoded before either is stored; otherwise one bad slot could leave a
            // new name with the old password.
            if (!newName || !newPassword)
                return refused(QStringLiteral("new name or password is no Base64"));
            recorder.user = QString::fromUtf8(*newName);
            recorder.password = QString::fromUtf8(*newPassword);
        }
        return 0;
    }

    // Generation-1 bodies; set network and commit keep this layout behind a 30-byte header.
    const int needed = header.op == kOpChangeUser ? 256 : header.op == kOpSetNetwork ? 217 : 128;
    // Set network needs 217 bytes because the last one read below is the DHCP byte at 216. This
    // test covers every fixed offset used from here on.
    if (body.size() < needed)
        return refused(QStringLiteral("body too short"));
    const auto name = decodeBase64Slot(body.mid(0, 64));
    const auto secret = decodeBase64Slot(body.mid(64, 64));
    // In this layout the password itself travels in Base64, so it is compared directly and no
    // stamp plays a part.
    if (!name || !secret || *name != user || *secret != password)
        return refused(QStringLiteral("wrong credentials"));

    // A user check has no case of its own: it is done once the credentials match and takes the
    // default.
    switch (header.op) {
    case kOpCommit:
        // Only marks that a commit came; the settings were already in force when set network was
        // carried out.
        options.committed = true;
        break;
    case kOpChangeUser: {
        const auto newName = decodeBase64Slot(body.mid(128, 64));
        const auto newPassword = decodeBase64Slot(body.mid(192, 64));
        if (!newName || !newPassword)
            return refused(QStringLiteral("new name or password is no Base64"));
        recorder.user = QString::fromUtf8(*newName);
        recorder.password = QString::fromUtf8(*newPassword);
        break;
    }
    case kOpSetNetwork: {
        // The name is plain text here, unlike the Base64 slots around it, and ends at the first
        // zero byte.
        recorder.name = QString::fromUtf8(slotText(body.mid(128, 64)));
        // A port of 0 leaves the present one in place.
        if (const quint16 port = readLe16(body, 196))
            recorder.httpPort = port;
        options.flags2 = quint8(body[199]);
        // Name, port and flags2 have already been taken over; only the addressing is skipped. The
        // client is still told that it worked.
        if (options.keepAddress)
            break;
        // With DHCP the address fields of the body are ignored and the recorder keeps the
        // addresses it has.
        if (body[216] != 0) {
            recorder.dhcp = true;
        } else {
            recorder.dhcp = false;
            // Counts from the next datagram on, because hears(), replySource() and
            // discoveryReply() read the address anew each time.
            recorder.ip = ipText(body.mid(192, 4));
            recorder.netmask = ipText(body.mid(200, 4));
            recorder.gateway = ipText(body.mid(204, 4));
            recorder.dns1 = ipText(body.mid(208, 4));
            recorder.dns2 = ipText(body.mid(212, 4));
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

QByteArray Responder::discoveryReply(const SimRecorder& r, const RecorderOptions& options, bool generation15) const
{
    // seq and retStatus keep their zeros: a discovery reply does not repeat the probe's sequence
    // number.
    Header h;
    h.op = kOpSearch;
    h.destMac = r.mac;
    h.destIp = ipBytes(r.ip);
    h.protoVersion = generation15 ? kProto15 : kProto1;
    h.bodyLength = kDiscoveryBodyLength;
    if (generation15) {
        const Stamp stamp = now();
        h.stampSeconds = stamp.seconds;
        h.stampMicros = stamp.micros;
    }
    // Zero-filled first, since the fields leave gaps: bytes 0x0C0 to 0x0C5 and 0x135 to 0x137 are
    // never written.
    QByteArray body(kDiscoveryBodyLength, '\0');
    // Replaces as many bytes as the field has, so the body keeps its length. Texts must pass
    // through fixedField() first, or a short one would leave the rest of its slot to chance and a
    // long one would run into the next.
    auto put = [&body](int offset, const QByteArray& field) { body.replace(offset, field.size(), field); };
    put(0x000, fixedField(options.text1, 64));
    put(0x040, fixedField(options.text2, 64));
    put(0x080, fixedField(r.model.toUtf8(), 32));
    put(0x0A0, fixedField(r.firmware.toUtf8(), 32));
    put(0x0C6, fixedField(r.mac, 6));
    put(0x0CC, fixedField(r.name.toUtf8(), 64));
    put(0x10C, ipBytes(r.ip));
    putLe16(body, 0x110, quint16(r.httpPort));
    body[0x112] = char(options.flags);
    body[0x113] = char(options.flags2);
    put(0x114, ipBytes(r.netmask));
    put(0x118, ipBytes(r.gateway));
    put(0x11C, ipBytes(r.dns1));
    put(0x120, ipBytes(r.dns2));
    body[0x124] = r.dhcp ? 1 : 0;
    put(0x125, fixedField(options.text3, 16));
    return buildHeader(h) + body;
}

void Responder::answerCamera(camerasim::Camera& camera, const Header& header, const QByteArray& datagram,
                             QJsonObject& log, const Arrival& arrival)
{
    log[QStringLiteral("mac")] = camera.macText();
    log[QStringLiteral("camera")] = true;
    if (!hears(camera.ip, arrival)) {
        log[QStringLiteral("note")] = QStringLiteral("sent to another network");
        return;
    }
    // The camera side decides on the answer; here it is only logged and sent. A negative code
    // means there is none to log, and an empty reply means that nothing goes out.
    const camerasim::LandapAnswer answer = camerasim::answerLandap(camera, header, datagram);
    if (answer.code >= 0)
        log[QStringLiteral("code")] = answer.code;
    if (!answer.note.isEmpty())
        log[QStringLiteral("note")] = answer.note;
    if (!answer.reply.isEmpty())
        send(kPort, {answer.reply, QHostAddress(camera.ip), arrival.from, arrival.fromPort, answer.delayMs});
}

bool Responder::hears(const QString& ip, const Arrival& arrival) const
{
    // Without a known destination there is nothing to judge by, so the datagram counts as heard.
    if (arrival.to.isNull())
        return true;
    bool ok = false;
    const quint32 own = QHostAddress(ip).toIPv4Address(&ok);
    const quint32 destination = arrival.to.toIPv4Address();
    // A direct datagram must name the device's address or the .255 of its network: a device at .20
    // hears .20 and .255 but not .21.
    if (destination != 0xFFFFFFFFu)
        return ok && (destination == own || (sameNetwork(destination, own) && (destination & 0xFFu) == 0xFFu));
    // A limited broadcast leaves the computer on one interface only: it reaches the recorders
    // of that interface's network.
    if (!ok || arrival.ifindex <= 0)
        return true;
    const QNetworkInterface interface = QNetworkInterface::interfaceFromIndex(arrival.ifindex);
    // An unknown interface or the loopback says nothing about the network, so every device hears
    // the broadcast.
    if (!interface.isValid() || interface.flags().testFlag(QNetworkInterface::IsLoopBack))
        return true;
    auto onNetworkOf = [own](const QNetworkInterface& i) {
        for (const QNetworkAddressEntry& entry : i.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && sameNetwork(entry.ip().toIPv4Address(), own))
                return true;
        return false;
    };
    if (onNetworkOf(interface))
        return true;
    // A recorder whose address belongs to none of the computer's networks sits on every one.
    for (const QNetworkInterface& other : QNetworkInterface::allInterfaces())
        if (!other.flags().testFlag(QNetworkInterface::IsLoopBack) && onNetworkOf(other))
            return false;
    return true;
}

bool Responder::isDeviceAddress(const QHostAddress& address) const
{
    // A recorder's present address counts even if the lab's list lacks it, for instance one
    // received by a set-network request.
    for (const SimRecorder& r : m_world.recorders)
        if (QHostAddress(r.ip) == address)
            return true;
    return lab::deviceAddresses().contains(address.toString());
}

QHostAddress Responder::replySource(const SimRecorder& recorder, const RecorderOptions& options) const
{
    // A fixed address goes first, then an automatic one, then the recorder's own. The fixed one is
    // not compared with the machine's addresses; sendNow() copes when it cannot be used.
    if (!options.otherAddress.isEmpty())
        return QHostAddress(options.otherAddress);
    const QHostAddress own(recorder.ip);
    if (options.otherAddressAuto) {
        for (const QString& candidate : lab::deviceAddresses()) {
            const QHostAddress address(candidate);
            // Stays in the recorder's own /24, so that the reply differs in its sender but still
            // comes from the same network.
            if (!sameNetwork(address.toIPv4Address(), own.toIPv4Address()) || address == own)
                continue;
            // An address of another recorder would make the reply look like that one's, so the
            // first candidate no recorder uses is taken.
            bool used = false;
            for (const SimRecorder& r : m_world.recorders)
                used = used || QHostAddress(r.ip) == address;
            if (!used)
                return address;
        }
        std::fprintf(stderr, "hvq-sim: landap: no free lab address for otherAddress of %s\n", qPrintable(recorder.macText()));
    }
    return own;
}

void Responder::send(quint16 port, const Reply& reply)
{
    if (reply.delayMs <= 0) {
        sendNow(port, reply);
        return;
    }
    // The lambda owns copies of the port and the reply, as both are gone from the caller by then.
    // With this as context, replies still waiting are dropped when the responder is destroyed.
    QTimer::singleShot(reply.delayMs, this, [this, port, reply] { sendNow(port, reply); });
}

void Responder::sendNow(quint16 port, const Reply& reply)
{
    // The port picks the socket and with it the sender port of the reply, so an answer comes from
    // the port the client wrote to.
    const Endpoint& endpoint = port == kPort15 ? m_endpoint15 : m_endpoint;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(reply.toPort);
    to.sin_addr.s_addr = htonl(reply.to.toIPv4Address());
    iovec iov{const_cast<char*>(reply.bytes.constData()), size_t(reply.bytes.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    // Any other source, such as a null address, sends without control data and leaves the choice
    // to the system.
    if (reply.source.protocol() == QAbstractSocket::IPv4Protocol) {
        // The source address of the reply: the recorder's own (ipi_spec_dst).
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&message);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        // The interface index stays 0, so routing still picks the way out; only the sender address
        // is fixed.
        info.ipi_spec_dst.s_addr = htonl(reply.source.toIPv4Address());
        std::memcpy(CMSG_DATA(c), &info, sizeof info);
    }
    if (::sendmsg(endpoint.fd, &message, 0) >= 0)
        return;
    // Saved at once, because the second sendmsg() may overwrite errno and both messages below
    // report the first failure.
    const int failure = errno;
    if (message.msg_control) {
        // An address that is none of this machine's: let the system choose the source.
        message.msg_control = nullptr;
        message.msg_controllen = 0;
        if (::sendmsg(endpoint.fd, &message, 0) >= 0) {
            std::fprintf(stderr, "hvq-sim: landap: cannot reply from %s (%s), replied from another address\n",
                         qPrintable(reply.source.toString()), std::strerror(failure));
            return;
        }
    }
    std::fprintf(stderr, "hvq-sim: landap: reply from %s to %s:%u failed: %s\n", qPrintable(reply.source.toString()),
                 qPrintable(reply.to.toString()), unsigned(reply.toPort), std::strerror(failure));
}

void Responder::addLog(const QJsonObject& entry)
{
    // New entries go to the end, so the log reads oldest first and loses its oldest entry once 64
    // are exceeded.
    m_log.push_back(entry);
    while (qsizetype(m_log.size()) > kLogLength)
        m_log.pop_front();
}

RecorderOptions& Responder::optionsOf(const SimRecorder& recorder)
{
    // Creates an entry with default options when the MAC has none yet, so the result can always be
    // used.
    return m_options[recorder.mac];
}

QJsonValue Responder::state() const
{
    QJsonObject options;
    for (auto it = m_options.constBegin(); it != m_options.constEnd(); ++it)
        options[QString::fromLatin1(it.key().toHex(':'))] = it.value().toJson();
    QJsonArray log;
    for (const QJsonObject& entry : m_log)
        log.append(entry);
    return QJsonObject{{QStringLiteral("options"), options},
                       {QStringLiteral("changeIvConstant"), QString::fromLatin1(m_changeIvConstant.toHex())},
                       {QStringLiteral("log"), log}};
}

// Takes an option, optionally a MAC or "all", and a value, and answers with the new options of
// each recorder it reached, or with an "error" text. Without a target it means every recorder.
QJsonValue Responder::command(const QStringList& words)
{
    auto error = [](const QString& text) { return QJsonObject{{QStringLiteral("error"), text}}; };
    if (words.isEmpty())
        return error(QStringLiteral("usage: cmd landap <option> [<mac>|all] <value> | clearlog"));
    if (words[0] == QLatin1String("clearlog")) {
        m_log.clear();
        return QJsonObject{{QStringLiteral("ok"), true}};
    }

    const QString option = words[0];
    QStringList rest = words.mid(1);
    std::vector<SimRecorder*> targets;
    // An empty result means that the word is no MAC; it then belongs to the value unless it is
    // "all".
    const QByteArray mac = rest.isEmpty() ? QByteArray() : simParseMac(rest[0]);
    if (!mac.isEmpty()) {
        SimRecorder* r = m_world.recorderByMac(mac);
        if (!r)
            return error(QStringLiteral("no recorder with MAC %1").arg(rest[0]));
        targets.push_back(r);
        rest.removeFirst();
    } else {
        if (!rest.isEmpty() && rest[0] == QLatin1String("all"))
            rest.removeFirst();
        for (SimRecorder& r : m_world.recorders)
            targets.push_back(&r);
    }

    QJsonObject answer;
    // The model belongs to the recorder, not to its options. It is handled before commandValue()
    // so that a model made of digits stays text, and with no words left it becomes empty.
    if (option == QLatin1String("model")) {
        const QString model = rest.join(u' ');
        for (SimRecorder* r : targets) {
            r->model = model;
            answer[r->macText()] = QJsonObject{{QStringLiteral("model"), model}};
        }
        return answer;
    }
    if (rest.isEmpty())
        return error(QStringLiteral("%1: missing value").arg(option));
    // The remaining words are joined again, so a text may contain spaces: text1 all front door
    // stores "front door".
    const QJsonValue value = commandValue(rest.join(u' '));
    for (SimRecorder* r : targets) {
        RecorderOptions& options = optionsOf(*r);
        // Tried on a copy and stored only on success. As set() judges by key and value alone, a
        // bad value already fails at the first recorder, and none is changed.
        RecorderOptions changed = options;
        QString why;
        if (!changed.set(option, value, &why))
            return error(why);
        options = changed;
        answer[r->macText()] = options.toJson();
    }
    return answer;
}

} // namespace landapsim
