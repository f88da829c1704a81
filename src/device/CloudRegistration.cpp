/*
 * Runs the portal and recorder requests as a chain in which each answer handler starts the next
 * request. m_step is set just before each start, so the shared onError can tell which request
 * failed. Every path leaves through finish: a portal refusal, a failed request or the last answer.
 * Nothing is rolled back, so a failure at MarkRegistered leaves the recorder already added at the
 * portal.
 */
#include "device/CloudRegistration.h"

#include "platform/Product.h"

#include <utility>

namespace {
// Every portal request names the wizard's version and English, whatever language is shown.
const QString kPortalLanguage = QStringLiteral("en");
} // namespace

CloudRegistration* CloudRegistration::start(QObject* caller, const RecorderSession& session, const TMyzarvoInfo& info,
                                             const CloudSignIn& account, const HttpConfig& recorder,
                                             const PortalForms& portal)
{
    auto* run = new CloudRegistration(caller, session, info, account, recorder, portal);
    run->begin();
    return run;
}

CloudRegistration::CloudRegistration(QObject* caller, const RecorderSession& session, const TMyzarvoInfo& info,
                                     const CloudSignIn& account, const HttpConfig& recorder, const PortalForms& portal)
    : HttpRequest<CloudRegistrationResult>(caller)
    , m_recorder(recorder)
    , m_portal(portal)
    , m_session(session)
    , m_info(info)
    , m_account(account)
{
    // The login has to be in place before begin, as the last two requests go to the recorder
    // through this object.
    m_recorder.setSession(session);
}

// Each step's request is a child of the run: cancelling the run cancels it, and an answer comes
// only while the run goes on.
void CloudRegistration::begin()
{
    // Both branches continue in onSignedIn, because a new account also answers with the key that
    // the add needs; only m_step still tells them apart.
    if (const auto& fresh = m_account.newAccount) {
        m_step = Step::SignUp;
        m_portal
            .startMyzarvoNewAccount(this, m_info, kAppVersion, kPortalLanguage, m_account.mail, m_account.password,
                                    fresh->verify, fresh->first, fresh->last)
            ->then(this, &CloudRegistration::onSignedIn, &CloudRegistration::onError);
    } else {
        m_step = Step::SignIn;
        m_portal.startMyzarvoSignin(this, m_info, kAppVersion, kPortalLanguage, m_account.mail, m_account.password)
            ->then(this, &CloudRegistration::onSignedIn, &CloudRegistration::onError);
    }
}

void CloudRegistration::onSignedIn(const PortalReply& reply)
{
    // The key field has two meanings: with a false status it holds the refusal line, otherwise the
    // key passed on to the add.
    if (!reply.status)
        return finish(CloudRegistrationResult{Outcome::Refused, m_step, reply.key, {}});
    m_step = Step::Add;
    m_portal.startMyzarvoAdd(this, m_info, kAppVersion, kPortalLanguage, m_session.password, reply.key)
        ->then(this, &CloudRegistration::onAdded, &CloudRegistration::onError);
}

void CloudRegistration::onAdded(const PortalReply& reply)
{
    if (!reply.status)
        return finish(CloudRegistrationResult{Outcome::Refused, Step::Add, reply.key, {}});
    // From here the run talks to the recorder instead of the portal, so it can no longer end as
    // Refused, only as Registered or Failed.
    m_step = Step::MarkRegistered;
    m_recorder.startSetRegistStatus(this)->then(this, &CloudRegistration::onMarkedRegistered, &CloudRegistration::onError);
}

// The recorder's answers to the last two requests are not examined.
void CloudRegistration::onMarkedRegistered()
{
    m_step = Step::StoreAccount;
    m_recorder.startSetMyzarvoAccount(this, m_account.mail, m_account.password)
        ->then(this, &CloudRegistration::onAccountStored, &CloudRegistration::onError);
}

void CloudRegistration::onAccountStored() { finish(CloudRegistrationResult{Outcome::Registered, Step::StoreAccount, {}, {}}); }

void CloudRegistration::onError(const HttpError& error) { finish(CloudRegistrationResult{Outcome::Failed, m_step, {}, error}); }
