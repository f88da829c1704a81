/*
 * Finds and resolves network services through the Avahi daemon and reports them to one listener.
 * Requests share a single client, which ensureClient makes on demand and replaces after a failure.
 * Avahi answers through the static functions of AvahiCallbacks, which find the request's record,
 * release it and then tell the listener. A request that cannot start reports its failure from the
 * event loop, not from inside the call. Whatever was made on the client is freed before the client
 * itself, which is why dropClient is the one place that takes it down.
 */
#include "platform/AvahiBrowser.h"

#include "platform/AvahiQtPoll.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

#include <QTimer>
#include <arpa/inet.h>

// What Avahi hands back with a resolver's answer: the browser and the number of the resolve. It is
// owned by the entry in m_resolves and goes when that entry is erased.
struct AvahiBrowser::Tag {
    AvahiBrowser* self;
    int id;
};

namespace {

// Avahi writes types and domains without the final "."; DNS-SD callers give and get them with it.
QByteArray toAvahi(const QString& name)
{
    QString n = name;
    // Takes off one dot: "_http._tcp." becomes "_http._tcp". An empty domain stays empty, which
    // the callers pass on as null, Avahi's default domain.
    if (n.endsWith(QLatin1Char('.')))
        n.chop(1);
    return n.toUtf8();
}

QString fromAvahi(const char* name)
{
    // A null or empty name comes back as a single ".".
    QString n = QString::fromUtf8(name ? name : "");
    if (!n.endsWith(QLatin1Char('.')))
        n += QLatin1Char('.');
    return n;
}

DnsSdError errorOf(int code)
{
    return {code, QString::fromUtf8(avahi_strerror(code))};
}

QHostAddress addressOf(const AvahiAddress* a)
{
    if (!a)
        return {};
    // Avahi keeps the IPv4 address in network byte order, while QHostAddress takes the number in
    // host order. The IPv6 address is a plain byte array and needs no turning.
    if (a->proto == AVAHI_PROTO_INET)
        return QHostAddress(ntohl(a->data.ipv4.address));
    if (a->proto == AVAHI_PROTO_INET6)
        return QHostAddress(a->data.ipv6.address);
    return {};
}

} // namespace

QMap<QByteArray, QByteArray> AvahiBrowser::txtRecord(AvahiStringList* list)
{
    QMap<QByteArray, QByteArray> out;
    for (AvahiStringList* l = list; l; l = avahi_string_list_get_next(l)) {
        char* key = nullptr;
        char* value = nullptr;
        size_t size = 0;
        // On success key and value are allocated by Avahi and must be released with avahi_free,
        // also when the key is a repeat.
        if (avahi_string_list_get_pair(l, &key, &value, &size) != 0)
            continue;
        // The first entry of a key counts; later repeats are ignored, as DNS-SD readers do.
        const QByteArray k(key);
        // The size is passed because a value is binary and may hold zero bytes. An entry without
        // "=" has no value and is stored as a null array; "key=" gives an empty one.
        if (!out.contains(k))
            out.insert(k, value ? QByteArray(value, qsizetype(size)) : QByteArray());
        avahi_free(key);
        avahi_free(value);
    }
    return out;
}

// The functions Avahi calls, with the browser (for a resolve, its Tag) as userdata. Each puts the
// browser's own state in order first and calls the listener or handler last, so that a new request
// can be started from inside that call.
struct AvahiCallbacks {
    static void client(AvahiClient* client, AvahiClientState state, void* userdata)
    {
        auto* self = static_cast<AvahiBrowser*>(userdata);
        if (state != AVAHI_CLIENT_FAILURE)
            return;
        // The daemon went away: whoever browses hears of it; the client is made anew next time.
        const DnsSdError error = errorOf(avahi_client_errno(client));
        // Set at once, so that ensureClient stops using this client even before the posted call
        // has run.
        self->m_clientFailed = true;
        // Posted because dropClient frees the client, which is still in the middle of calling this
        // function.
        self->post([self, error] {
            // Must be read before dropClient, which clears m_browser.
            const bool browsing = self->m_browser != nullptr; // not yet told by its own failure
            self->dropClient();
            if (browsing && self->m_listener)
                self->m_listener->onBrowseFailed(error);
        });
    }

    static void browse(AvahiServiceBrowser* browser, AvahiIfIndex, AvahiProtocol, AvahiBrowserEvent event,
                       const char* name, const char* type, const char* domain, AvahiLookupResultFlags, void* userdata)
    {
        auto* self = static_cast<AvahiBrowser*>(userdata);
        // Ignores an event from a browser that is not the current one.
        if (browser != self->m_browser)
            return;
        if (event == AVAHI_BROWSER_FAILURE) {
            // Read before stopBrowse, which frees the browser the client is reached through.
            const DnsSdError error = errorOf(avahi_client_errno(avahi_service_browser_get_client(browser)));
            self->stopBrowse();
            if (self->m_listener)
                self->m_listener->onBrowseFailed(error);
            return;
        }
        // Only new services are passed on. Removals and the notices about the cache are dropped,
        // and m_found keeps its entries until stopBrowse.
        if (event != AVAHI_BROWSER_NEW)
            return;
        const DnsSdServiceId id{QString::fromUtf8(name), fromAvahi(type), fromAvahi(domain)};
        // Avahi announces a service once per interface. The key leaves the interface out, so a
        // recorder seen on two of them is reported once; the line feeds keep the three parts
        // apart.
        const QString key = id.name + QLatin1Char('\n') + id.type + QLatin1Char('\n') + id.domain;
        if (self->m_found.contains(key))
            return;
        self->m_found.insert(key);
        if (self->m_listener)
            self->m_listener->onServiceFound(id);
    }

    static void resolve(AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                        const char* name, const char* type, const char* domain, const char* hostName,
                        const AvahiAddress* address, uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags,
                        void* userdata)
    {
        const auto* tag = static_cast<AvahiBrowser::Tag*>(userdata);
        AvahiBrowser* self = tag->self;
        // Copied out of the tag, which finishResolve frees before the listener is given the
        // number.
        const int id = tag->id;
        auto it = self->m_resolves.find(id);
        if (it == self->m_resolves.end())
            return;
        if (event == AVAHI_RESOLVER_FOUND) {
            // Filled completely before finishResolve, since the names, address and TXT list Avahi
            // passes in belong to the resolver.
            DnsSdResolved result;
            result.service = {QString::fromUtf8(name), fromAvahi(type), fromAvahi(domain)};
            result.hostName = QString::fromUtf8(hostName ? hostName : "");
            result.port = port;
            const QHostAddress a = addressOf(address);
            if (!a.isNull())
                result.addresses.append(a);
            result.txt = AvahiBrowser::txtRecord(txt);
            self->finishResolve(id); // frees the resolver and the tag
            if (self->m_listener)
                self->m_listener->onServiceResolved(id, result);
        } else {
            const DnsSdError error = errorOf(avahi_client_errno(self->m_client));
            self->finishResolve(id);
            if (self->m_listener)
                self->m_listener->onResolveFailed(id, error);
        }
    }

    // Answers one address look-up. The handler hears only of an IPv4 address; on a failure or
    // another kind of address it is not called at all.
    static void host(AvahiHostNameResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                     const char*, const AvahiAddress* address, AvahiLookupResultFlags, void* userdata)
    {
        auto* self = static_cast<AvahiBrowser*>(userdata);
        auto it = self->m_lookups.find(resolver);
        if (it == self->m_lookups.end())
            return;
        // Moved out before the entry is erased, so that it can still be called once the resolver
        // is gone.
        auto handler = std::move(it->second);
        self->m_lookups.erase(it);
        avahi_host_name_resolver_free(resolver);
        if (event == AVAHI_RESOLVER_FOUND && handler) {
            const QHostAddress a = addressOf(address);
            if (a.protocol() == QAbstractSocket::IPv4Protocol)
                handler(a.toString());
        }
    }
};

// Does not contact the daemon; the first request does. m_context is the object that timers and
// posted calls are tied to.
AvahiBrowser::AvahiBrowser()
    : m_poll(std::make_unique<AvahiQtPoll>())
    , m_context(std::make_unique<QObject>())
{
}

// The body runs before the members are destroyed, so the Avahi objects are freed while m_poll
// still exists. Posted calls hold `this`, but they end with m_context.
AvahiBrowser::~AvahiBrowser()
{
    m_listener = nullptr;
    dropClient();
}

// Runs the call on the next turn of the event loop, or not at all if m_context has gone by then.
void AvahiBrowser::post(std::function<void()> call)
{
    QTimer::singleShot(0, m_context.get(), std::move(call));
}

// True means m_client can be used; `error` is written only when the result is false.
bool AvahiBrowser::ensureClient(DnsSdError* error)
{
    if (m_client && !m_clientFailed)
        return true;
    dropClient();
    int code = 0;
    // Without the no-fail flag Avahi refuses at once when the daemon is not running, which is how
    // callers learn of it.
    m_client = avahi_client_new(m_poll->api(), AvahiClientFlags(0), AvahiCallbacks::client, this, &code);
    if (!m_client) {
        *error = errorOf(code);
        return false;
    }
    return true;
}

// avahi_client_free also frees the browsers and resolvers made on the client, so freeing them
// later would free them twice.
void AvahiBrowser::dropClient()
{
    stopBrowse();
    // begin() is asked anew each round because finishResolve erases the entry.
    while (!m_resolves.empty())
        finishResolve(m_resolves.begin()->first);
    for (auto& [resolver, handler] : m_lookups)
        avahi_host_name_resolver_free(resolver);
    m_lookups.clear();
    if (m_client)
        avahi_client_free(m_client);
    m_client = nullptr;
    m_clientFailed = false;
}

// One browse runs at a time: a new one ends the last and forgets what it found, so known services
// are reported again.
void AvahiBrowser::browse(const QString& type, const QString& domain)
{
    stopBrowse();
    DnsSdError error;
    if (ensureClient(&error)) {
        const QByteArray t = toAvahi(type);
        const QByteArray d = toAvahi(domain);
        m_browser = avahi_service_browser_new(m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, t.constData(),
                                              d.isEmpty() ? nullptr : d.constData(), AvahiLookupFlags(0),
                                              AvahiCallbacks::browse, this);
        if (m_browser)
            return;
        error = errorOf(avahi_client_errno(m_client));
    }
    // Posted so that the listener is not called while the caller is still inside browse().
    // m_listener is looked at when the call runs, not now.
    post([this, error] {
        if (m_listener)
            m_listener->onBrowseFailed(error);
    });
}

void AvahiBrowser::stopBrowse()
{
    if (m_browser)
        avahi_service_browser_free(m_browser);
    m_browser = nullptr;
    m_found.clear();
}

// Returns a number that goes with the later report. Each resolve has a timer of its own, since the
// caller sets how long to wait.
int AvahiBrowser::resolve(const DnsSdServiceId& service, int timeoutMs)
{
    const int id = m_nextId++;
    Resolve& r = m_resolves[id];
    r.tag = std::make_unique<Tag>(Tag{this, id});
    r.timer = new QTimer(m_context.get());
    r.timer->setSingleShot(true);
    // Finished first, so an answer arriving later finds no entry and the listener hears of this
    // resolve once.
    QObject::connect(r.timer, &QTimer::timeout, m_context.get(), [this, id] {
        finishResolve(id);
        if (m_listener)
            m_listener->onResolveFailed(id, errorOf(AVAHI_ERR_TIMEOUT));
    });
    DnsSdError error;
    if (ensureClient(&error)) {
        const QByteArray n = service.name.toUtf8();
        const QByteArray t = toAvahi(service.type);
        const QByteArray d = toAvahi(service.domain);
        // Asks over either protocol but wants an IPv4 address.
        r.resolver = avahi_service_resolver_new(m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, n.constData(),
                                                t.constData(), d.isEmpty() ? nullptr : d.constData(),
                                                AVAHI_PROTO_INET, AvahiLookupFlags(0), AvahiCallbacks::resolve,
                                                r.tag.get());
        if (!r.resolver)
            error = errorOf(avahi_client_errno(m_client));
    }
    if (r.resolver) {
        r.timer->start(timeoutMs);
    } else {
        // The entry stays until this runs, so stopResolve can still cancel the report and the
        // caller has the number before it comes.
        post([this, id, error] {
            if (!m_resolves.count(id))
                return; // stopped meanwhile
            finishResolve(id);
            if (m_listener)
                m_listener->onResolveFailed(id, error);
        });
    }
    return id;
}

// Ends the resolve without a report; an unknown or finished number does nothing.
void AvahiBrowser::stopResolve(int resolveId) { finishResolve(resolveId); }

void AvahiBrowser::finishResolve(int id)
{
    auto it = m_resolves.find(id);
    if (it == m_resolves.end())
        return;
    if (it->second.resolver)
        avahi_service_resolver_free(it->second.resolver);
    if (it->second.timer) {
        it->second.timer->stop();
        it->second.timer->disconnect();
        // Not deleted directly, because this may be running inside the timer's own timeout.
        it->second.timer->deleteLater();
    }
    m_resolves.erase(it);
}

int AvahiBrowser::reconfirmRecord(const QString& recordName, quint16, const QByteArray& rdata)
{
    // Avahi has no call for this: it re-checks cached records itself (passive observation and
    // cache expiry). A well-formed request to a running daemon is accepted, as a DNS-SD daemon
    // accepts it; without a daemon the request fails.
    constexpr int kServiceNotRunning = -65563;
    constexpr int kBadParam = -65540;
    // Checked before the daemon is asked for, so bad arguments give kBadParam whether or not one
    // is running. The data must be 1 to 255 bytes long.
    if (recordName.isEmpty() || rdata.isEmpty() || rdata.size() > 255)
        return kBadParam;
    // Called while a resolve is being reported: a lost client is not replaced from in here.
    if (m_clientFailed)
        return kServiceNotRunning;
    DnsSdError error;
    return ensureClient(&error) ? 0 : kServiceNotRunning;
}

// The handler gets the address as dotted text, at most once. When no client or resolver can be
// made, or dropClient ends the look-up, it is dropped unheard.
void AvahiBrowser::lookUpAddress(const QString& hostName, std::function<void(const QString&)> handler)
{
    DnsSdError error;
    if (!ensureClient(&error))
        return;
    const QByteArray name = hostName.toUtf8();
    AvahiHostNameResolver* resolver
        = avahi_host_name_resolver_new(m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, name.constData(),
                                       AVAHI_PROTO_INET, AvahiLookupFlags(0), AvahiCallbacks::host, this);
    // The resolver's pointer is the key by which the host callback finds the handler again.
    if (resolver)
        m_lookups.emplace(resolver, std::move(handler));
}
