#pragma once
// DNS-SD (multicast DNS service discovery) as the recorder browser needs it: browse one service
// type, resolve a found service to its IPv4 addresses, port and text record, reconfirm a record
// and look up a host's address. AvahiBrowser is the real one; tests put a fake in its place.
//
// Names follow the DNS-SD conventions: a service type and a domain are fully qualified and end
// with "." ("_http._tcp.", "local."); an instance name is the plain, unescaped text.
//
// Every report arrives on the main thread from the event loop, never from inside the call that
// asked for it. After stopBrowse() / stopResolve() nothing more is reported for that operation.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

struct DnsSdServiceId {
    QString name;
    QString type;   // "_x._tcp."
    QString domain; // "local."

    bool operator==(const DnsSdServiceId&) const = default;
};

// What a resolve delivers. A text-record key without "=" maps to an empty value.
struct DnsSdResolved {
    DnsSdServiceId service;
    QString hostName;
    quint16 port = 0;
    QList<QHostAddress> addresses; // in the order the stack gave them
    QMap<QByteArray, QByteArray> txt;
};

struct DnsSdError {
    int code = 0;
    QString text;
};

class DnsSdBackendListener {
public:
    virtual ~DnsSdBackendListener() = default;
    virtual void onServiceFound(const DnsSdServiceId& service) = 0;
    virtual void onBrowseFailed(const DnsSdError& error) = 0;
    virtual void onServiceResolved(int resolveId, const DnsSdResolved& result) = 0;
    virtual void onResolveFailed(int resolveId, const DnsSdError& error) = 0;
};

class DnsSdBackend {
public:
    virtual ~DnsSdBackend() = default;

    virtual void setListener(DnsSdBackendListener* listener) = 0;

    // Starts browsing for the type in the domain (empty: the default domains), replacing any
    // browse in progress. A browse that cannot start reports onBrowseFailed.
    virtual void browse(const QString& type, const QString& domain) = 0;
    virtual void stopBrowse() = 0;

    // Resolves one service; gives an id (> 0) for its reports. A resolve that has not delivered
    // within the time-out reports onResolveFailed.
    virtual int resolve(const DnsSdServiceId& service, int timeoutMs) = 0;
    virtual void stopResolve(int resolveId) = 0;

    // Asks the stack to verify a cached record (class IN). 0 when the request was accepted.
    virtual int reconfirmRecord(const QString& recordName, quint16 rrType, const QByteArray& rdata) = 0;

    // Looks up the IPv4 address of a host name; the handler gets its dotted-decimal text.
    virtual void lookUpAddress(const QString& hostName, std::function<void(const QString&)> handler) = 0;
};
