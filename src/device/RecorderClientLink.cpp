#include "device/RecorderClientLink.h"

#include "device/HttpGet.h"

RecorderClientLink::RecorderClientLink()
    : RecorderClientLink(nullptr)
{
}

RecorderClientLink::RecorderClientLink(std::unique_ptr<HttpGet> ownTransport)
    : m_ownTransport(std::move(ownTransport))
{
}

RecorderClientLink::~RecorderClientLink()
{
    // A command of a user that goes is not finished for anyone.
    release();
}

void RecorderClientLink::release()
{
    if (!hasTurn() && !ownsCommand())
        return;
    if (hasTurn())
        m_client->setTurn(nullptr);
    // The command now belongs to the user whose turn it is: none, or one that has sent nothing.
    m_client->cancel();
}

bool RecorderClientLink::hasTurn() const { return m_client && m_client->turn() == this; }

bool RecorderClientLink::ownsCommand() const { return m_client && m_client->owner() == this; }

void RecorderClientLink::attach(HttpConfig* client)
{
    if (m_client == client && m_context)
        return;
    release(); // leaving a client (of the last pass) ends this user's command on it
    m_context = std::make_unique<QObject>();
    m_client = client;
    for (const auto& relay : m_relays)
        relay(*client, *m_context);
}

void RecorderClientLink::setSession(const RecorderSession& session)
{
    attach(session.client ? session.client.data() : own());
    m_client->setSession(session);
    take();
}

HttpConfig* RecorderClientLink::own()
{
    if (!m_own)
        m_own = std::make_unique<HttpConfig>(nullptr, std::move(m_ownTransport));
    return m_own.get();
}

HttpConfig& RecorderClientLink::take()
{
    if (!m_client)
        attach(own()); // no session yet: its commands are refused
    if (!hasTurn()) {
        m_client->cancel(); // still the last user's: its end, if being announced, stays its own
        m_client->setTurn(this);
    }
    return *m_client;
}

void RecorderClientLink::cancel()
{
    if (hasTurn() && ownsCommand())
        m_client->cancel();
}
