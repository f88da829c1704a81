#pragma once
// The cloud portal's registration of a recorder as one run of four requests: sign in to the
// account (or open a new one), add the recorder to it with the key the portal answered, mark the
// recorder registered, store the account on it. The run is one request of its caller
// (HttpRequest): it ends once, always with its result: registered, refused by the portal at a
// step, or failed at a step (which request, and why). Cancelling it (or its caller going) drops
// the request in flight silently.
//
// Each of the four is a request of the run's own: the portal's posts go to another peer,
// validated as any TLS server is, and never the recorder.

#include "device/HttpError.h"
#include "device/PortalForms.h"
#include "device/HttpConfig.h"
#include "device/HttpRequest.h"
#include "device/RecorderSession.h"
#include "device/TMyzarvoInfo.h"

#include <QObject>
#include <QString>
#include <optional>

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

class CloudRegistration : public HttpRequest<CloudRegistrationResult> {
public:
    using Step = CloudRegistrationResult::Step;
    using Outcome = CloudRegistrationResult::Outcome;

    // Starts the run for the caller: the recorder to register and its login (its password also
    // goes to the portal with the add), to the portal that the recorder's portal information
    // names. The makers give the requests their transports.
    static CloudRegistration* start(QObject* caller, const RecorderSession& session, const TMyzarvoInfo& info,
                                    const CloudSignIn& account, const HttpConfig& recorder = HttpConfig(),
                                    const PortalForms& portal = PortalForms());

private:
    CloudRegistration(QObject* caller, const RecorderSession& session, const TMyzarvoInfo& info,
                      const CloudSignIn& account, const HttpConfig& recorder, const PortalForms& portal);
    void begin();
    void onSignedIn(const PortalReply& reply);
    void onAdded(const PortalReply& reply);
    void onMarkedRegistered();
    void onAccountStored();
    void onError(const HttpError& error);

    HttpConfig m_recorder;
    PortalForms m_portal;
    RecorderSession m_session;
    TMyzarvoInfo m_info;
    CloudSignIn m_account;
    Step m_step = Step::SignIn; // the request in flight
};
