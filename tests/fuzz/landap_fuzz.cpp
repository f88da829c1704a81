// LANDAP replies through the real receive handlers: discovery replies of both generations
// (SearchDevice, then the reply list and the record texts the pages show) and configuration
// replies (LandapConfig and LandapConfig15).
//
// Input: byte 0 picks the handler (discovery gen 1 / gen 1.5 / config gen 1 / config gen 1.5),
// byte 1 the config request's op and which address the reply claims to come from; the rest is
// up to eight datagrams separated by "\n--\n".
//
// No datagram ever leaves: the handlers are given sockets of their own that never send.
#include "FuzzSupport.h"

#include "device/LandapConfig.h"
#include "device/LandapConfig15.h"
#include "device/LandapMessage.h"
#include "device/SearchDevice.h"
#include "device/UtilMethod.h"

#include <QList>

struct LandapReceiveSeam {
    static UdpSocket* listen(SearchDevice& search, bool generation15)
    {
        SearchDevice::Channel& channel = generation15 ? search.m_socket15 : search.m_socket;
        channel.socket.reset(new UdpSocket);
        return channel.socket.get();
    }
    static UdpSocket* listen(LandapConfig& config, TZarvoReply* target, int op, std::optional<quint32> newAddress)
    {
        config.m_socket.reset(new UdpSocket);
        config.m_destDevice = target;
        config.m_opCode = op;
        config.m_combineOpCode = 0; // a combined request would send its change: never here
        config.m_newAddress = newAddress;
        return config.m_socket.get();
    }
};

namespace {

const QString kTargetHost = QStringLiteral("192.0.2.10");
const QString kNewHost = QStringLiteral("192.0.2.20");
const QString kOtherHost = QStringLiteral("192.0.2.99");

QList<QByteArray> datagrams(const QByteArray& payload)
{
    QList<QByteArray> out = payload.split('\n');
    // Rejoin everything that is not the separator line "--".
    QList<QByteArray> joined;
    QByteArray current;
    bool first = true;
    for (const QByteArray& line : out) {
        if (line == "--") {
            joined << current;
            current.clear();
            first = true;
            continue;
        }
        if (!first)
            current += '\n';
        current += line;
        first = false;
    }
    joined << current;
    if (joined.size() > 8)
        joined.resize(8);
    return joined;
}

void showRecord(const TZarvoReply& r)
{
    // What the recorder list and the network pages make of a record.
    (void)UtilMethod::macToString(r.devMac());
    (void)UtilMethod::ipToString(r.devIp());
    (void)UtilMethod::ipToString(r.devNetmask());
    (void)UtilMethod::ipToString(r.devGateway());
    (void)UtilMethod::ipToString(r.devDns1());
    (void)UtilMethod::ipToString(r.devDns2());
    (void)UtilMethod::bytesToInt(r.devPort());
    (void)TZarvoReply::text(r.devName());
    (void)TZarvoReply::text(r.devModel());
    (void)TZarvoReply::text(r.devFirmware());
    const std::unique_ptr<LandapConfig> client = LandapConfig::forDevice(r);
    (void)client;
}

void discovery(bool generation15, const QList<QByteArray>& replies)
{
    SearchDevice search;
    search.setFilterName(QStringLiteral("HVQ-540L"));
    UdpSocket* socket = LandapReceiveSeam::listen(search, generation15);
    for (const QByteArray& d : replies)
        search.onUdpSocketDidReceiveData(socket, d, 0, kTargetHost, generation15 ? kLandapPort15 : kLandapPort);
    const auto list = search.getReplyArray();
    for (const TZarvoReply& r : *list) {
        if (!SearchDevice::modelMatches(r, search.filterName()))
            fuzz::fail("a listed recorder does not match the model filter");
        showRecord(r);
    }
    search.endSearch();
}

void configuration(bool generation15, std::uint8_t choice, const QList<QByteArray>& replies)
{
    static const int ops[] = {LandapOpVerifyUser, LandapOpChangeUser, LandapOpSetNetwork, LandapOpCommit};
    const int op = ops[choice & 3];
    const QString hosts[] = {kTargetHost, kNewHost, kOtherHost, QStringLiteral("not an address")};
    const QString& host = hosts[(choice >> 2) & 3];
    TZarvoReply target;
    UtilMethod::StringToIp(kTargetHost, target.devIp());
    std::optional<quint32> newAddress;
    if (choice & 0x10)
        newAddress = 0xC0000214u; // 192.0.2.20

    std::unique_ptr<LandapConfig> config = generation15 ? std::make_unique<LandapConfig15>()
                                                        : std::make_unique<LandapConfig>();
    UdpSocket* socket = LandapReceiveSeam::listen(*config, &target, op, newAddress);
    for (const QByteArray& d : replies) {
        const bool accepted = config->onUdpSocketDidReceiveData(socket, d, 0, host, kLandapPort);
        const bool knownSender = host == kTargetHost || (host == kNewHost && newAddress);
        if (accepted && (LandapMessage::readOp(d) != op || !knownSender))
            fuzz::fail("a reply of another op or from another host ended the exchange");
    }
    (void)config->retCode();
    config->close();
}

} // namespace

WIZARD_FUZZ_QT_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.byte();
    const std::uint8_t choice = in.byte();
    const QList<QByteArray> replies = datagrams(in.rest());
    switch (mode & 3) {
    case 0: discovery(false, replies); break;
    case 1: discovery(true, replies); break;
    case 2: configuration(false, choice, replies); break;
    case 3: configuration(true, choice, replies); break;
    }
    fuzz::flushDeferredDeletes();
    return 0;
}
