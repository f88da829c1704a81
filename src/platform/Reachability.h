#pragma once
// Whether a host could be reached: the host name is resolved, and a UDP socket connected to each
// address (nothing is sent) tells whether a route to it exists. The result is reported once per
// start, on the main thread, through the handler that matches it. Pages hold the monitor behind
// this interface so that tests can report whatever they need.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QHostAddress;

class Reachability : public QObject {
public:
    using Handler = std::function<void()>;

    ~Reachability() override;

    // The monitor for a host name (or an address literal).
    static std::unique_ptr<Reachability> reachabilityWithHostname(const QString& hostName);

    void setReachableBlock(Handler handler) { m_reachable = std::move(handler); }
    void setUnreachableBlock(Handler handler) { m_unreachable = std::move(handler); }

    // Starts a check; its result arrives later, never within this call.
    virtual void startNotifier() = 0;

    // Whether the system has a route to the address (a connected UDP socket; nothing is sent).
    static bool routeExists(const QHostAddress& address);

protected:
    Reachability() = default;
    // Calls the handler for the result.
    void report(bool reachable);

private:
    Handler m_reachable;
    Handler m_unreachable;
};
