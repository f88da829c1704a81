#pragma once
// Runs one LANDAP configuration exchange at a time with one recorder, in generation 1: verify a
// user name and password, change them, send new network settings, commit. Each request goes to
// the broadcast address of every IPv4 interface on port 62976; the first reply that carries the
// request's op and comes from the recorder's own address ends the exchange.
//
// Every exchange ends with one onLandapConfigEnd signal: after a reply with its return code (Success,
// Rejected for refused credentials, anything else unexpected) and an error of code 5; after the
// receive time-out (6.0 s from open() unless set otherwise) with NoReply and code 5. A send that
// failed on every interface adds a callback of its own with NoReply and the socket's error; a
// credential whose Base64 form does not fit its slot is refused before anything is sent (NoReply,
// code kBadParameter, on a
// later turn of the event loop, and the exchange is over), and so is a request without a target
// (kBadParameter) or on a client that is not open (kClosed). Callers close the client in the first
// callback and open it again for the next exchange.
//
// LandapConfig15 is the generation-1.5 variant; forDevice() picks the generation of a recorder.

#include "device/LandapMessage.h"
#include "device/LandapResult.h"
#include "device/TZarvoReply.h"
#include "platform/UdpSocket.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class LandapConfig : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 6000;

    LandapConfig();
    ~LandapConfig() override;

    // A client of the recorder's generation: LandapConfig15 when byte 0x12 of its header, written
    // in lower-case hex, is "3".
    static std::unique_ptr<LandapConfig> forDevice(const TZarvoReply& device);

    // Receive and send time-out (tests shorten it).
    void setTimeout(int ms) { m_timeoutMs = ms; }
    int timeout() const { return m_timeoutMs; }

    // The record becomes the target (not copied, not owned; its devMac and devIp address every
    // request); without one the previous target stays. Opens a new socket and arms the receive.
    void open(const TZarvoReply* device = nullptr);
    void close();

    void verifyUser(const QString& user, const QString& password);
    void changeUser(const QString& user, const QString& oldPassword, const QString& newName,
                    const QString& newPassword);
    void setBaseNetworkWithUser(const QString& user, const QString& password, const TZarvoReply* newSettings);
    void commitSettings(const QString& user, const QString& password);
    // Verify, and only when the recorder accepts (return code 0) change; reports once: the
    // verify's refusal or failure with op 0xA3, or the change's result with op 0xA4.
    void verifyUserAndChangeUser(const QString& user, const QString& password, const QString& newName,
                                 const QString& newPassword);

    // The broadcast addresses the requests go to (127.0.0.1 excluded, equal ones once).
    static QStringList broadcastTargets();
    // Collects those addresses as the targets of the next request; answers the last IPv4 address
    // of the interfaces, or "error" when there is none.
    QString getIPAddress();

    int opCode() const { return m_opCode; }
    LandapResult retCode() const { return m_retCode; }
    int combineOpCode() const { return m_combineOpCode; }
    const TZarvoReply* destDevice() const { return m_destDevice; }

    // What the socket reports (UdpSocket::connectClient); answers whether a datagram is taken.
    void onUdpSocketDidNotSendData(UdpSocket* sock, long tag, const SocketError& error);
    bool onUdpSocketDidReceiveData(UdpSocket* sock, const QByteArray& data, long tag, const QString& host,
                                   quint16 port);
    void onUdpSocketDidNotReceiveData(UdpSocket* sock, long tag, const SocketError& error);
    void onUdpSocketDidClose(UdpSocket* sock);

signals:
    // The end of an exchange (see above); a receiver closes the client here.
    void onLandapConfigEnd(LandapConfig* sender, int opCode, LandapResult retCode, const SocketError& error);

protected:
    // The whole verify and change messages of the client's generation, header included; nothing
    // when a text does not fit.
    virtual std::optional<QByteArray> buildVerify(const QString& user, const QString& password);
    virtual std::optional<QByteArray> buildChange(const QString& user, const QString& oldPassword,
                                                  const QString& newName, const QString& newPassword);
    // Whether a change with these texts can be built (checked before the verify of a combined
    // request goes out).
    virtual bool changeFits(const QString& user, const QString& oldPassword, const QString& newName,
                            const QString& newPassword) const;

private:
    // The fuzz target hands datagrams to the receive handler on a socket of the client's own,
    // without a request ever being sent.
    friend struct LandapReceiveSeam;

    struct SocketDeleter {
        void operator()(UdpSocket* socket) const;
    };

    void send(int op, const std::optional<QByteArray>& message);
    // Ends a request that cannot go out: -1 and the error on a later turn; the receive is dropped.
    void refuse(int op, int code, const QString& why);
    void finish(int op, LandapResult retCode, const SocketError& error);
    LandapResult retCodeFromBuffer() const;
    bool fromTarget(const QString& host) const;
    void sendPendingChange();

    std::unique_ptr<UdpSocket, SocketDeleter> m_socket;
    int m_opCode = 0;
    LandapResult m_retCode = LandapResult::NoReply;
    int m_combineOpCode = 0;
    const TZarvoReply* m_destDevice = nullptr;
    // The address the new settings give the recorder: a set-network reply may come from there.
    std::optional<quint32> m_newAddress;
    QByteArray m_rxBuffer;
    QStringList m_tempBuffer;
    QStringList m_targets; // broadcast addresses collected by getIPAddress()
    long m_requestTag = 0; // tells the sends of the current request from older ones
    int m_sends = 0;
    int m_sendFailures = 0;
    int m_timeoutMs = kDefaultTimeoutMs;
};
