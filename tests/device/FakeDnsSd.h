/*
 * Notes down each request and answers none by itself; the test plays the network by calling find
 * or resolveAs, which call the listener at once, on the same call stack. A resolve stays pending
 * under its id until it is answered or stopped. The listener must be set before a find or a
 * matching resolve, as the pointer is used unchecked.
 */
#pragma once
// A DnsSdBackend the test drives by hand: it records what the browser asks for, and the test
// reports finds and resolves through it.

#include "platform/DnsSdBackend.h"

#include <map>
#include <set>
#include <vector>

class FakeDnsSd : public DnsSdBackend {
public:
    struct Reconfirm {
        QString recordName;
        quint16 rrType;
        QByteArray rdata;
    };

    void setListener(DnsSdBackendListener* l) override { listener = l; }
    void browse(const QString& type, const QString& domain) override
    {
        browsing = true;
        browsedType = type;
        browsedDomain = domain;
    }
    void stopBrowse() override { browsing = false; }
    int resolve(const DnsSdServiceId& service, int timeoutMs) override
    {
        const int id = nextId++;
        resolving[id] = service;
        resolveTimeoutMs = timeoutMs;
        return id;
    }
    void stopResolve(int id) override
    {
        // Only a pending id counts as stopped; one already answered or unknown leaves the record
        // unchanged.
        if (resolving.erase(id))
            stopped.insert(id);
    }
    int reconfirmRecord(const QString& recordName, quint16 rrType, const QByteArray& rdata) override
    {
        reconfirms.push_back({recordName, rrType, rdata});
        return reconfirmResult;
    }
    void lookUpAddress(const QString&, std::function<void(const QString&)>) override {}

    // Test side.
    void find(const DnsSdServiceId& service) { listener->onServiceFound(service); }
    // Resolves the oldest pending resolve of the service with this name.
    bool resolveAs(const DnsSdResolved& result)
    {
        // The map is ordered by id and ids only grow, so the first match is the oldest.
        for (auto& [id, service] : resolving) {
            if (service.name == result.service.name) {
                // The id is copied because erasing ends the entry it refers to. Erasing before the
                // callback lets the listener start or stop resolves inside it.
                const int done = id;
                resolving.erase(id);
                listener->onServiceResolved(done, result);
                return true;
            }
        }
        return false;
    }

    DnsSdBackendListener* listener = nullptr;
    bool browsing = false;
    QString browsedType, browsedDomain;
    std::map<int, DnsSdServiceId> resolving;
    std::set<int> stopped;
    int resolveTimeoutMs = 0;
    std::vector<Reconfirm> reconfirms;
    int reconfirmResult = 0;
    int nextId = 1;
};
