#pragma once
// A receiver for UdpSocket tests: records every signal of the sockets it is attached to as a line
// of text, accepts datagrams by a policy, and can close or delete its socket from inside a chosen
// slot.

#include "Waits.h"
#include "platform/UdpSocket.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <functional>

class UdpSocketProbe : public QObject {
public:
    enum class Action { None, Close, DeleteLater, Delete };

    // Lines: "sent <tag>", "notsent <tag> <code>", "data <tag> <bytes>", "notdata <tag> <code>",
    // "closed".
    QStringList events;
    QList<qint64> times;                  // ms since the probe was made, one per event
    QList<SocketError> errors;            // every error reported, in order
    QString lastHost;
    quint16 lastPort = 0;
    std::function<bool(const QByteArray&)> accept = [](const QByteArray&) { return true; };
    // What to do to the socket after recording an event whose line starts with actOn.
    QString actOn;
    Action action = Action::None;

    UdpSocketProbe() { clock.start(); }

    // Hears every signal of the socket, which the probe then owns.
    UdpSocket* attach(UdpSocket* sock)
    {
        sock->setParent(this);
        connect(sock, &UdpSocket::onUdpSocketDidSendData, this, &UdpSocketProbe::onUdpSocketDidSendData);
        connect(sock, &UdpSocket::onUdpSocketDidNotSendData, this, &UdpSocketProbe::onUdpSocketDidNotSendData);
        connect(sock, &UdpSocket::onUdpSocketDidReceiveData, this, &UdpSocketProbe::onUdpSocketDidReceiveData);
        connect(sock, &UdpSocket::onUdpSocketDidNotReceiveData, this, &UdpSocketProbe::onUdpSocketDidNotReceiveData);
        connect(sock, &UdpSocket::onUdpSocketDidClose, this, &UdpSocketProbe::onUdpSocketDidClose);
        return sock;
    }

    void onUdpSocketDidSendData(UdpSocket* sock, long tag)
    {
        record(sock, QStringLiteral("sent %1").arg(tag));
    }
    void onUdpSocketDidNotSendData(UdpSocket* sock, long tag, const SocketError& error)
    {
        errors << error;
        record(sock, QStringLiteral("notsent %1 %2").arg(tag).arg(error.code));
    }
    void onUdpSocketDidReceiveData(UdpSocket* sock, const QByteArray& data, long tag, const QString& host, quint16 port)
    {
        lastHost = host;
        lastPort = port;
        if (accept(data))
            sock->acceptDatagram(); // before record(), which may delete the socket
        record(sock, QStringLiteral("data %1 %2").arg(tag).arg(QString::fromLatin1(data)));
    }
    void onUdpSocketDidNotReceiveData(UdpSocket* sock, long tag, const SocketError& error)
    {
        errors << error;
        record(sock, QStringLiteral("notdata %1 %2").arg(tag).arg(error.code));
    }
    void onUdpSocketDidClose(UdpSocket* sock) { record(sock, QStringLiteral("closed")); }

    bool waitForEvents(int count)
    {
        return waitUntil([&] { return events.size() >= count; });
    }

private:
    void record(UdpSocket* sock, const QString& line)
    {
        events << line;
        times << clock.elapsed();
        if (actOn.isEmpty() || !line.startsWith(actOn))
            return;
        switch (action) {
        case Action::None:
            break;
        case Action::Close:
            sock->close();
            break;
        case Action::DeleteLater:
            sock->deleteLater();
            break;
        case Action::Delete:
            delete sock;
            break;
        }
    }

    QElapsedTimer clock;
};
