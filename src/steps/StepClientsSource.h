#pragma once
// Where a step page gets its device clients: from the factory a test installed, so that the page
// talks to fakes, else the page's own device clients. One source per kind of clients.
//     using Source = StepClientsSource<HddStepClients>;
//     m_clients(Source::make<DeviceHddClients>(this))

#include <QObject>

#include <functional>
#include <memory>

template <typename Clients>
class StepClientsSource {
public:
    using Factory = std::function<std::unique_ptr<Clients>(QObject* page)>;

    // Makes the clients of pages created afterwards (an empty factory: the device clients).
    static void install(Factory factory) { installed() = std::move(factory); }

    template <typename DeviceClients>
    static std::unique_ptr<Clients> make(QObject* page)
    {
        return make(page, [](QObject* p) { return std::make_unique<DeviceClients>(p); });
    }

    static std::unique_ptr<Clients> make(QObject* page, const Factory& deviceClients)
    {
        return installed() ? installed()(page) : deviceClients(page);
    }

private:
    static Factory& installed()
    {
        static Factory factory;
        return factory;
    }
};
