#pragma once
// What the static address form sends to the network settings panel, and the panel to the
// network step, once the address pings of a Next have run.

#include <QObject>

// Both pings passed (form to panel).
class NetworkTransferControlDelegate {
public:
    virtual ~NetworkTransferControlDelegate() = default;
    virtual void transferControll() = 0;
};

// A ping chain stopped at a note (form to panel, panel to step): the user corrects the form.
class NetworkPingFailedDelegate {
public:
    virtual ~NetworkPingFailedDelegate() = default;
    virtual void pingFailed() = 0;
};

// Both pings passed (panel to step).
class NetworkAfterPingDelegate {
public:
    virtual ~NetworkAfterPingDelegate() = default;
    virtual void afterPing() = 0;
};
