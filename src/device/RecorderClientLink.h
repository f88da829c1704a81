#pragma once
// One user's share of the pass's recorder client (a step page's clients, a camera dialog's, the
// summary's, the cloud registration's). A pass through the steps has one HttpConfig, owned by the
// navigator beside its session, which names it (RecorderSession::client); its users take turns
// on it. A user takes the turn when it is handed the session (a page on entry, a dialog when it
// is set up) and again with every command it starts; taking the turn from another user cancels
// that user's command in flight. Only the user whose turn it is hears the client's signals, so
// a page never hears another page's answers, and a page that was left or has gone hears nothing
// more: its command was cancelled when the next one took the turn, or with the link.
//
// A session that names no client (tests, a login used once) gets one of the link's own.
//
//     m_recorder.relay(&HttpConfig::didGetHddInfo, this, &HddStepClients::didGetHddInfo);
//     m_recorder.setSession(session);
//     m_recorder.take().startGetHddInfo();

#include "device/HttpConfig.h"
#include "device/RecorderSession.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class HttpGet;

class RecorderClientLink {
public:
    // The transport of the link's own client, when it needs one (tests).
    RecorderClientLink();
    explicit RecorderClientLink(std::unique_ptr<HttpGet> ownTransport);
    ~RecorderClientLink();
    RecorderClientLink(const RecorderClientLink&) = delete;
    RecorderClientLink& operator=(const RecorderClientLink&) = delete;

    // Passes the client's signal on as the receiver's relayed signal (or calls that member),
    // while it is this link's turn. Relays are set up before the first session.
    template <typename... Args, typename Receiver, typename Base, typename... Relayed>
    void relay(void (HttpConfig::*signal)(Args...), Receiver* receiver, void (Base::*relayed)(Relayed...))
    {
        m_relays.push_back([this, signal, receiver, relayed](HttpConfig& client, QObject& context) {
            QObject::connect(&client, signal, &context, [this, receiver, relayed](Args... args) {
                if (ownsCommand())
                    (receiver->*relayed)(args...);
            });
        });
        if (m_client)
            m_relays.back()(*m_client, *m_context);
    }

    // Follows the session's client (a new pass brings a new one), gives it the session and
    // takes the turn.
    void setSession(const RecorderSession& session);
    // Takes the turn and answers the client, for a command of this user's.
    HttpConfig& take();
    // Cancels the command in flight when it is this user's.
    void cancel();
    bool hasTurn() const;
    // Whether the command in flight (or last run) is this user's: only then is its end heard,
    // even when another user takes the turn while the end is being announced.
    bool ownsCommand() const;

private:
    void attach(HttpConfig* client);
    HttpConfig* own();
    // Gives the turn up, cancelling this user's command in flight.
    void release();

    std::unique_ptr<HttpGet> m_ownTransport;
    std::unique_ptr<HttpConfig> m_own;
    QPointer<HttpConfig> m_client;
    // Holds the connections to the client followed now; they go with it.
    std::unique_ptr<QObject> m_context;
    std::vector<std::function<void(HttpConfig&, QObject&)>> m_relays;
};
