#pragma once
// The simulated recorders' LANDAP side: discovery replies on 62976 and 63232, configuration
// requests on 62976. Options and commands are described in LANDAP.md.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <deque>

class QSocketNotifier;
struct SimRecorder;
struct SimWorld;

namespace camerasim {
struct Camera;
}

namespace landapsim {

struct Header;

struct RecorderOptions {
    // discovery
    bool answersBoth = false;
    bool hidden = false;
    int probeLateMs = 0;
    int probe1LateMs = 0; // added to probeLateMs for the answer to the generation-1 probe
    // configuration
    bool refuse = false;
    int retCode = -1; // -1: the code the request deserves
    bool silent = false;
    int dropReplies = 0;
    int lateMs = 0;
    int wrongOp = 0;  // 0 off, -1 automatic, else the op to send
    int shortLength = 0; // 0 off
    bool malformed = false;
    bool otherAddressAuto = false;
    QString otherAddress;
    bool keepAddress = false;
    // recorder fields of the discovery reply that SimRecorder does not hold
    quint8 flags = 0;
    quint8 flags2 = 0;
    QByteArray text1, text2, text3;
    // state
    bool committed = false;

    QJsonObject toJson() const;
    // Sets one option from a JSON value; false with *error when the key is unknown or the
    // value does not fit it.
    bool set(const QString& key, const QJsonValue& value, QString* error);
};

class Responder : public QObject {
public:
    Responder(SimWorld& world, QObject* parent);
    ~Responder() override;

    bool start(const QJsonObject& config, QString* error);
    QJsonValue state() const;
    QJsonValue command(const QStringList& words);

private:
    struct Endpoint {
        int fd = -1;
        quint16 port = 0;
        QSocketNotifier* notifier = nullptr;
    };
    // Where a datagram came from and how it arrived.
    struct Arrival {
        QHostAddress from;
        quint16 fromPort = 0;
        QHostAddress to;  // the destination address of its IP header
        int ifindex = 0;  // the interface it came in on (0: unknown)
    };
    struct Reply {
        QByteArray bytes;
        QHostAddress source;
        QHostAddress to;
        quint16 toPort = 0;
        int delayMs = 0;
    };

    bool openEndpoint(Endpoint& endpoint, quint16 port, QString* error);
    void readPending(Endpoint& endpoint);
    void handle(quint16 port, const QByteArray& datagram, const Arrival& arrival);
    void handleProbe(quint16 port, const Header& header, QJsonObject& log, const Arrival& arrival);
    void handleRequest(const Header& header, const QByteArray& datagram, QJsonObject& log, const Arrival& arrival);
    // A request addressed to a simulated LANDAP camera (CameraWorld.h), answered from its address.
    void answerCamera(camerasim::Camera& camera, const Header& header, const QByteArray& datagram, QJsonObject& log,
                      const Arrival& arrival);
    int carryOut(SimRecorder& recorder, RecorderOptions& options, const Header& header, const QByteArray& body,
                 QString* note);
    QByteArray discoveryReply(const SimRecorder& recorder, const RecorderOptions& options, bool generation15) const;
    bool hears(const QString& ip, const Arrival& arrival) const;
    bool isDeviceAddress(const QHostAddress& address) const;
    QHostAddress replySource(const SimRecorder& recorder, const RecorderOptions& options) const;
    void send(quint16 port, const Reply& reply);
    void sendNow(quint16 port, const Reply& reply);
    void addLog(const QJsonObject& entry);
    RecorderOptions& optionsOf(const SimRecorder& recorder);

    SimWorld& m_world;
    Endpoint m_endpoint;
    Endpoint m_endpoint15;
    QHash<QByteArray, RecorderOptions> m_options; // by 6-byte MAC
    QByteArray m_changeIvConstant;
    std::deque<QJsonObject> m_log;
};

} // namespace landapsim
