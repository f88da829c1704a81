#pragma once
// A UDP socket driven by the main event loop, with queued receive operations.
//
// - IPv4 only; bind to any local port (or a given local address); broadcast can be enabled.
// - sendData() queues a datagram for a host text and port with a time-out and a tag and answers
//   whether it was queued. A send that later fails, or does not complete within its time-out
//   (code 4, "Send operation timed out"), is reported (onUdpSocketDidNotSendData); a completed
//   send is reported too (onUdpSocketDidSendData).
// - receiveWithTimeout() queues a receive operation. Only the first queued receive is current;
//   its time-out starts when it becomes current. No datagram is read while no receive is queued.
//   Each datagram read is emitted as onUdpSocketDidReceiveData. A receiver that takes it calls
//   acceptDatagram() from its slot (the current receive ends, the next queued one becomes
//   current); without that the datagram is declined (the current receive keeps waiting, its
//   time-out still running). A receive that runs out is reported with code 5,
//   "Receive operation timed out", and the next queued receive becomes current.
// - close() drops all queued operations without reporting them and emits onUdpSocketDidClose
//   on a later turn of the event loop.
// - Real socket failures never carry code 5 (callers read 5 as the normal end of an exchange)
//   nor 4: they carry SocketError::kSocketFailure with the system's message.
//
// - A send's time-out, like a receive's, runs from when it becomes the first queued send. A host
//   text that is not a dotted IPv4 address is resolved first, within that time.
// - sendDataOutOfInterface() answers false for an unknown interface name; the datagram leaves
//   from this socket's own address and port, so replies come back to it.
// - A receive queued on a closed socket ends at once (on a later turn) with kClosed.
//
// Every signal is emitted from the main event loop; a receiver may close or delete the socket
// inside any slot. A time-out below zero means no time-out.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

struct SocketError {
    enum Code {
        kNone = 0,
        kBadParameter = 1,
        kSocketFailure = 2,
        kClosed = 3,
        kSendTimeout = 4,
        kReceiveTimeout = 5,
    };
    int code = kNone;
    QString message;

    bool isReceiveTimeout() const { return code == kReceiveTimeout; }
};

class UdpSocketPrivate;

class UdpSocket : public QObject {
    Q_OBJECT
public:
    UdpSocket();
    ~UdpSocket() override;

    // Binds to localHost (an IPv4 address text; empty for any address) and port (0: any).
    bool bindToPort(quint16 port, const QString& localHost = QString(), SocketError* error = nullptr);
    bool enableBroadcast(bool on, SocketError* error = nullptr);
    quint16 localPort() const;

    bool sendData(const QByteArray& data, const QString& host, quint16 port, int timeoutMs, long tag);
    // Sends out of one named interface whatever the routing table says (a network without a
    // default route, where 255.255.255.255 is otherwise unreachable).
    bool sendDataOutOfInterface(const QByteArray& data, const QString& host, quint16 port,
                                const QString& interfaceName, int timeoutMs, long tag);

    void receiveWithTimeout(int timeoutMs, long tag);
    // Called from a slot connected to onUdpSocketDidReceiveData: takes the datagram being
    // delivered, which ends the current receive. Does nothing anywhere else.
    void acceptDatagram();

    void close();
    bool isClosed() const;

    // Connects the socket to a client's handlers of the same names: its onUdpSocketDidReceiveData
    // answers whether it takes the datagram; onUdpSocketDidNotSendData and
    // onUdpSocketDidNotReceiveData hear the failures.
    template <typename Client>
    void connectClient(Client* client)
    {
        connect(this, &UdpSocket::onUdpSocketDidNotSendData, client, &Client::onUdpSocketDidNotSendData);
        connect(this, &UdpSocket::onUdpSocketDidNotReceiveData, client, &Client::onUdpSocketDidNotReceiveData);
        connect(this, &UdpSocket::onUdpSocketDidReceiveData, client,
                [client](UdpSocket* sock, const QByteArray& data, long tag, const QString& host, quint16 port) {
                    if (client->onUdpSocketDidReceiveData(sock, data, tag, host, port))
                        sock->acceptDatagram();
                });
    }

signals:
    void onUdpSocketDidSendData(UdpSocket* sock, long tag);
    void onUdpSocketDidNotSendData(UdpSocket* sock, long tag, const SocketError& error);
    void onUdpSocketDidReceiveData(UdpSocket* sock, const QByteArray& data, long tag, const QString& host, quint16 port);
    void onUdpSocketDidNotReceiveData(UdpSocket* sock, long tag, const SocketError& error);
    void onUdpSocketDidClose(UdpSocket* sock);

private:
    std::unique_ptr<UdpSocketPrivate> d;
};
