#pragma once
// The cloud portal's registration of a recorder as one run of four requests: sign in to the
// account (or open a new one), add the recorder to it with the key the portal answered, mark the
// recorder registered, store the account on it. The owner gives the session, starts the run,
// returns to the event loop and hears its end once, from registrationEnded: registered, or which
// request failed and why. Starting again or cancelling drops the run in flight silently.
//
// The recorder's two requests go through the pass's recorder client that the session names (in
// turn with the page's own queries); the portal's posts have a connection of their own, as the
// portal is another peer, validated as any TLS server is, and never the recorder.

#include "device/HttpError.h"
#include "device/PortalForms.h"
#include "device/RecorderClientLink.h"
#include "device/RecorderSession.h"
#include "device/TMyzarvoInfo.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class HttpGet;

// The account the run works for, as the form held it.
struct CloudSignIn {
    QString mail;
    QString password;
    // What only a new account needs; absent, the account exists and is signed in to.
    struct NewAccount {
        QString verify;
        QString first;
        QString last;
    };
    std::optional<NewAccount> newAccount;
};

struct CloudRegistrationResult {
    // The run's requests in their order.
    enum class Step { SignIn, SignUp, Add, MarkRegistered, StoreAccount };
    enum class Outcome {
        Registered, // all four done: the recorder is registered and holds the account
        Refused,    // the portal answered the step with a refusal (its line in refusal)
        Failed,     // the step's request failed (error)
    };
    Outcome outcome = Outcome::Registered;
    Step step = Step::StoreAccount; // the step the run ended at
    QString refusal;
    HttpError error;
};

class CloudRegistration : public QObject {
    Q_OBJECT
public:
    using Step = CloudRegistrationResult::Step;
    using Outcome = CloudRegistrationResult::Outcome;

    // The transports are created here unless they are given (tests); the recorder's is used only
    // when the session names no client.
    explicit CloudRegistration(QObject* parent = nullptr);
    CloudRegistration(QObject* parent, std::unique_ptr<HttpGet> recorderTransport,
                      std::unique_ptr<HttpGet> portalTransport);
    ~CloudRegistration() override;

    // The recorder to register and its login (its password also goes to the portal with the add).
    void setSession(const RecorderSession& session);
    // The portal is the one the recorder's portal information names.
    void startRegistration(const TMyzarvoInfo& info, const CloudSignIn& account);
    void cancel();
    bool isRunning() const { return m_step.has_value(); }

signals:
    void registrationEnded(const CloudRegistrationResult& result);

private:
    void onSignedIn(const PortalReply& reply);
    void onAdded(const PortalReply& reply);
    void onMarkedRegistered();
    void onAccountStored();
    void onError(const HttpError& error);
    void end(CloudRegistrationResult result);

    RecorderClientLink m_recorder;
    PortalForms m_portal;
    RecorderSession m_session;
    TMyzarvoInfo m_info;
    CloudSignIn m_account;
    std::optional<Step> m_step; // the request in flight; none between runs
};
