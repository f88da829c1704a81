#pragma once
// A second way to find recorders: browses DNS-SD for a service type, resolves every service
// found, keeps those whose text record names the model "HVQ-540L" and turns each into a
// TZarvoReply, so that it could be listed like a LANDAP discovery result.
//
// Dormant: built and tested, but no page starts a browse; the wizard finds recorders over LANDAP
// alone (SearchDevice).
//
// A browse ends at the first of two timers: 5.0 s without any service found (the list is then
// empty), or 3.0 s after the first service was found (services not resolved by then are left
// out). The browser then emits newData with the list. Recorders are told apart by their IPv4
// address: a second service on an address already listed is dropped.

#include "device/BONHVQ.h"
#include "device/TZarvoReply.h"
#include "platform/DnsSdBackend.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QTcpSocket;

class bonjourForNVR : public QObject, private DnsSdBackendListener {
    Q_OBJECT
public:
    using NvrList = std::vector<TZarvoReply>;

    static constexpr int kFindTimeoutMs = 5000;    // no service found at all
    static constexpr int kCollectWindowMs = 3000;  // after the first service found
    static constexpr int kResolveTimeoutMs = 5000; // per service
    static constexpr quint16 kTypePtr = 12;

    // Without a backend the browser uses Avahi.
    explicit bonjourForNVR(QObject* parent = nullptr);
    bonjourForNVR(QObject* parent, std::unique_ptr<DnsSdBackend> backend);
    ~bonjourForNVR() override;

    // Tests shorten the timers.
    void setTimeouts(int findMs, int collectMs, int resolveMs);

    // Starts a browse for the type ("_x._tcp.") in the domain (none: the default domains).
    void searchNetService(const QString& type, const std::optional<QString>& domain = std::nullopt);
    // Ends the browse and emits newData with the list (the timers call it).
    void returnData();

    // The recorders found in the current or last browse; a new browse starts a new list.
    std::shared_ptr<NvrList> nvrs() const { return m_nvrs; }

    // A zero-filled record with devIp, devMac, devPort, devModel and devFirmware from the texts.
    static TZarvoReply convertBONHVQToZarvoReplyStru(const BONHVQ& service);
    // The text's decimal value (read like a C integer) as a 16-bit little-endian number.
    static void StringToPort(const QString& text, std::span<std::uint8_t> outArry);
    // The text's UTF-8 bytes, at most as many as the field holds.
    static void StringToChar(const QString& text, std::span<std::uint8_t> outArry);

    // Asks the DNS-SD stack to reconfirm the PTR record of a service: 0 when it accepted, else 1.
    int ServiceReconfirmRecord(const QString& name, const QString& serviceType, const QString& serviceDomain);
    struct ReconfirmRequest {
        QString recordName; // the service type followed by the domain
        QByteArray rdata;   // the service's full name in DNS wire form
    };
    // The record a reconfirm is about; none when the name does not qualify. *message gets the text
    // for the error output when a label or the data is too long.
    static std::optional<ReconfirmRequest> reconfirmRequest(const QString& name, const QString& serviceType,
                                                            const QString& serviceDomain, QString* message);

    // Avahi keeps and refreshes its own cache; there is nothing for a program to flush.
    void clearmDNSCache() {}
    // Looks up a host's IPv4 address; the answer is not used.
    void serviceLookingUpIPAddress(const QString& hostName);

    // Sends the error output to "bonjourServiceLog.txt" in the application-support folder (made
    // private to the user), until closeRedirect() puts the error output back.
    bool redirectNSLogToDocuments();
    static void closeRedirect();
    static QString logFilePath();

    // A connection to a resolved service, and text written to it while it is open.
    void setupStream(const BONHVQ& service);
    void sendData(const QString& text);
    void readyToSendAPI(const QString&, const QString&) {}

signals:
    // The recorders found, at the end of a browse. A receiver may delete the browser.
    void newData(const std::shared_ptr<std::vector<TZarvoReply>>& nvrs);
    // The browse could not start.
    void failToSearchNVR(const DnsSdError& error);
    // A service could not be published. The browser publishes nothing, so this is never emitted.
    void failToResolveNVR(const DnsSdError& error);

private:
    // DnsSdBackendListener
    void onServiceFound(const DnsSdServiceId& service) override;
    void onBrowseFailed(const DnsSdError& error) override;
    void onServiceResolved(int resolveId, const DnsSdResolved& result) override;
    void onResolveFailed(int resolveId, const DnsSdError& error) override;

    void parserData(const DnsSdResolved& result);
    void stopResolving();

    std::unique_ptr<DnsSdBackend> m_backend;
    std::vector<int> m_searchResults; // the services being resolved in this browse
    std::shared_ptr<NvrList> m_nvrs = std::make_shared<NvrList>();
    QTimer m_timer1; // window after the first find
    QTimer m_timer2; // limit for a first find
    int m_resolveTimeoutMs = kResolveTimeoutMs;
    QTcpSocket* m_oStream = nullptr;
};
