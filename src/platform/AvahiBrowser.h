#pragma once
// DnsSdBackend over avahi-client (the Avahi daemon on the system D-Bus), driven by the Qt event
// loop through AvahiQtPoll. The daemon is contacted only when a browse, reconfirm or lookup is
// asked for, so making one costs nothing.
//
// Dormant with bonjourForNVR, its only user: nothing on the wizard's road browses DNS-SD.
//
// Services are browsed over IPv4 mDNS on every interface and reported once per name, type and
// domain (Avahi reports them once per interface); they are resolved to IPv4 addresses.

#include "platform/DnsSdBackend.h"

#include <QObject>
#include <QSet>
#include <map>
#include <memory>

struct AvahiClient;
struct AvahiStringList;
struct AvahiServiceBrowser;
struct AvahiServiceResolver;
struct AvahiHostNameResolver;
class AvahiQtPoll;
class QTimer;

class AvahiBrowser : public DnsSdBackend {
public:
    AvahiBrowser();
    ~AvahiBrowser() override;

    void setListener(DnsSdBackendListener* listener) override { m_listener = listener; }
    void browse(const QString& type, const QString& domain) override;
    void stopBrowse() override;
    int resolve(const DnsSdServiceId& service, int timeoutMs) override;
    void stopResolve(int resolveId) override;
    int reconfirmRecord(const QString& recordName, quint16 rrType, const QByteArray& rdata) override;
    void lookUpAddress(const QString& hostName, std::function<void(const QString&)> handler) override;

    // A resolved service's text record as key and value pairs: the first entry of a key counts,
    // a key without "=" has an empty value.
    static QMap<QByteArray, QByteArray> txtRecord(AvahiStringList* list);

private:
    struct Tag; // what a resolver's callback gets: the browser and the resolve id
    struct Resolve {
        AvahiServiceResolver* resolver = nullptr;
        QTimer* timer = nullptr;
        std::unique_ptr<Tag> tag;
    };

    bool ensureClient(DnsSdError* error);
    void dropClient();
    void finishResolve(int id);
    void post(std::function<void()> call);

    friend struct AvahiCallbacks; // the C callbacks of avahi-client

    std::unique_ptr<AvahiQtPoll> m_poll;
    std::unique_ptr<QObject> m_context; // posted calls and timers die with it
    AvahiClient* m_client = nullptr;
    bool m_clientFailed = false;
    AvahiServiceBrowser* m_browser = nullptr;
    QSet<QString> m_found; // "name\ntype\ndomain" of this browse
    std::map<int, Resolve> m_resolves;
    std::map<AvahiHostNameResolver*, std::function<void(const QString&)>> m_lookups;
    int m_nextId = 1;
    DnsSdBackendListener* m_listener = nullptr;
};
