#include "device/CloudRegistration.h"

#include "device/HttpGet.h"
#include "platform/Product.h"

#include <utility>

namespace {
// Every portal request names the wizard's version and English, whatever language is shown.
const QString kPortalLanguage = QStringLiteral("en");
} // namespace

CloudRegistration::CloudRegistration(QObject* parent)
    : CloudRegistration(parent, nullptr, nullptr)
{
}

CloudRegistration::CloudRegistration(QObject* parent, std::unique_ptr<HttpGet> recorderTransport,
                                     std::unique_ptr<HttpGet> portalTransport)
    : QObject(parent)
    , m_recorder(std::move(recorderTransport))
    , m_portal(nullptr, std::move(portalTransport))
{
    connect(&m_portal, &PortalForms::didMyzarvoSignin, this, &CloudRegistration::onSignedIn);
    connect(&m_portal, &PortalForms::didMyzarvoNewAccount, this, &CloudRegistration::onSignedIn);
    connect(&m_portal, &PortalForms::didMyzarvoAdd, this, &CloudRegistration::onAdded);
    connect(&m_portal, &PortalForms::httpDidError, this, &CloudRegistration::onError);
    m_recorder.relay(&HttpConfig::didSetRegistStatus, this, &CloudRegistration::onMarkedRegistered);
    m_recorder.relay(&HttpConfig::didSetMyzarvoAccount, this, &CloudRegistration::onAccountStored);
    m_recorder.relay(&HttpConfig::httpDidError, this, &CloudRegistration::onError);
}

CloudRegistration::~CloudRegistration() = default;

void CloudRegistration::setSession(const RecorderSession& session)
{
    m_session = session;
    m_recorder.setSession(session);
}

void CloudRegistration::cancel()
{
    m_step.reset();
    m_portal.cancel();
    m_recorder.cancel();
}

void CloudRegistration::startRegistration(const TMyzarvoInfo& info, const CloudSignIn& account)
{
    cancel();
    m_info = info;
    m_account = account;
    if (const auto& fresh = account.newAccount) {
        m_step = Step::SignUp;
        m_portal.startMyzarvoNewAccount(info, kAppVersion, kPortalLanguage, account.mail, account.password,
                                        fresh->verify, fresh->first, fresh->last);
    } else {
        m_step = Step::SignIn;
        m_portal.startMyzarvoSignin(info, kAppVersion, kPortalLanguage, account.mail, account.password);
    }
}

void CloudRegistration::onSignedIn(const PortalReply& reply)
{
    if (m_step != Step::SignIn && m_step != Step::SignUp)
        return;
    if (!reply.status)
        return end({Outcome::Refused, *m_step, reply.key, {}});
    m_step = Step::Add;
    m_portal.startMyzarvoAdd(m_info, kAppVersion, kPortalLanguage, m_session.password, reply.key);
}

void CloudRegistration::onAdded(const PortalReply& reply)
{
    if (m_step != Step::Add)
        return;
    if (!reply.status)
        return end({Outcome::Refused, Step::Add, reply.key, {}});
    m_step = Step::MarkRegistered;
    m_recorder.take().startSetRegistStatus();
}

// The recorder's answers to the last two requests are not examined.
void CloudRegistration::onMarkedRegistered()
{
    if (m_step != Step::MarkRegistered)
        return;
    m_step = Step::StoreAccount;
    m_recorder.take().startSetMyzarvoAccount(m_account.mail, m_account.password);
}

void CloudRegistration::onAccountStored()
{
    if (m_step == Step::StoreAccount)
        end({Outcome::Registered, Step::StoreAccount, {}, {}});
}

void CloudRegistration::onError(const HttpError& error)
{
    if (m_step)
        end({Outcome::Failed, *m_step, {}, error});
}

void CloudRegistration::end(CloudRegistrationResult result)
{
    m_step.reset();
    emit registrationEnded(result);
}
