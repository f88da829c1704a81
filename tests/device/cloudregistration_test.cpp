// The portal registration run over transports that answer on demand (no network): the order of
// its four requests, what each carries on, and its one end at each step it can stop at.
#include "RecordKit.h"
#include "FakeHttp.h"
#include "QtPrinters.h"

#include "device/CloudRegistration.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace device_cloudregistration_test {

namespace {
using Step = CloudRegistrationResult::Step;
using Outcome = CloudRegistrationResult::Outcome;

const QString kSignIn = QStringLiteral("POST https://portal.example/account/?signin");
const QString kSignUp = QStringLiteral("POST https://portal.example/signin");
const QString kAdd = QStringLiteral("POST https://portal.example/account/?add myzarvo=KEY1");
const QString kMark = QStringLiteral("GET https://192.168.0.20:443/config/myzarvoregstatus?status=1 admin");
const QString kStore = QStringLiteral("GET https://192.168.0.20:443/config/myzarvoreginfo?email=me%40example.com"
                                      "&password=p%3Aw&status=1 admin");

struct Chain {
    Chain()
    {
        recorder.setTransportFactory(transports.factory());
        portal.setTransportFactory(transports.factory());
        info.portal_url = QStringLiteral("portal.example");
        info.portal_number = QStringLiteral("A12");
    }
    CloudRegistration* start(bool signUp)
    {
        CloudSignIn account{QStringLiteral("me@example.com"), QStringLiteral("p:w"), std::nullopt};
        if (signUp)
            account.newAccount = CloudSignIn::NewAccount{QStringLiteral("p:w"), QStringLiteral("Ann"), QStringLiteral("Lee")};
        registration = CloudRegistration::start(&caller, session, info, account, recorder, portal);
        registration->then([this](const CloudRegistrationResult& r) { results.push_back(r); },
                           [this](const HttpError&) { ++failures; });
        return registration;
    }
    // Every request sent so far, to the portal or the recorder, in order.
    QStringList sent() const
    {
        QStringList lines;
        for (const FakeTransport::Request& r : transports.sent) {
            QString line = r.method + u' ' + r.url;
            if (!r.cookie.isEmpty())
                line += u' ' + r.cookie;
            if (r.user)
                line += u' ' + *r.user;
            lines << line;
        }
        return lines;
    }
    // The transport of the request in flight.
    FakeTransport* pending() const { return transports.busy(); }

    // The transports of both makers' requests, in the order they were made.
    FakeTransports transports;
    QObject caller;
    HttpConfig recorder;
    PortalForms portal;
    RecorderSession session{RecorderRecord().ip(QStringLiteral("192.168.0.20")).mac(QStringLiteral("00:1b:11:0a:ff:14")),
                            QStringLiteral("admin"), QStringLiteral("nvr pw")};
    QPointer<CloudRegistration> registration;
    TMyzarvoInfo info;
    std::vector<CloudRegistrationResult> results;
    int failures = 0;
};

// What a step's request gets when it goes well, and when the portal refuses it.
QByteArray success(Step step)
{
    switch (step) {
    case Step::SignIn:
    case Step::SignUp: return "success:KEY1\r\n";
    case Step::Add: return "DEV7:HVQ-540L\r\n";
    default: return "ok\r\n"; // the recorder's answers are not examined
    }
}
} // namespace

TEST(CloudRegistration, RunsItsFourRequestsInOrderAndEndsOnceWhereAStepStops)
{
    enum class Stop { None, Refusal, Failure };
    const struct Case {
        const char* name;
        bool signUp;
        Step at;   // the step the run ends at
        Stop stop; // how it ends there (None: it goes through)
        QStringList requests;
        QString refusal;
    } cases[] = {
        {"signed in and registered", false, Step::StoreAccount, Stop::None, {kSignIn, kAdd, kMark, kStore}, {}},
        {"signed up and registered", true, Step::StoreAccount, Stop::None, {kSignUp, kAdd, kMark, kStore}, {}},
        {"sign-in refused", false, Step::SignIn, Stop::Refusal, {kSignIn}, QStringLiteral("error:Wrong password")},
        {"sign-up refused", true, Step::SignUp, Stop::Refusal, {kSignUp}, QStringLiteral("error:Wrong password")},
        {"add refused", false, Step::Add, Stop::Refusal, {kSignIn, kAdd}, QStringLiteral("error:Wrong password")},
        {"sign-in failed", false, Step::SignIn, Stop::Failure, {kSignIn}, {}},
        {"sign-up failed", true, Step::SignUp, Stop::Failure, {kSignUp}, {}},
        {"add failed", false, Step::Add, Stop::Failure, {kSignIn, kAdd}, {}},
        {"marking failed", false, Step::MarkRegistered, Stop::Failure, {kSignIn, kAdd, kMark}, {}},
        {"storing failed", false, Step::StoreAccount, Stop::Failure, {kSignIn, kAdd, kMark, kStore}, {}},
    };
    const Step order[] = {Step::SignIn, Step::Add, Step::MarkRegistered, Step::StoreAccount};
    for (const Case& c : cases) {
        Chain run;
        run.start(c.signUp);
        for (Step step : order) {
            if (c.signUp && step == Step::SignIn)
                step = Step::SignUp;
            FakeTransport* t = run.pending();
            ASSERT_NE(t, nullptr) << c.name;
            EXPECT_TRUE(run.results.empty()) << c.name;
            const bool stopsHere = step == c.at && c.stop != Stop::None;
            if (stopsHere && c.stop == Stop::Failure)
                t->fail(HttpError{HttpError::Kind::Transport, QNetworkReply::ConnectionRefusedError, QStringLiteral("refused")});
            else
                t->answer(stopsHere ? c.refusal.toLatin1() + "\r\n" : success(step));
            if (stopsHere)
                break;
        }
        EXPECT_EQ(run.sent(), c.requests) << c.name;
        // Nothing more is asked after the end, and the end comes once.
        EXPECT_EQ(run.pending(), nullptr) << c.name;
        ASSERT_EQ(run.results.size(), 1u) << c.name;
        const CloudRegistrationResult& r = run.results.front();
        const Outcome outcome = c.stop == Stop::None ? Outcome::Registered
            : c.stop == Stop::Refusal                 ? Outcome::Refused
                                                      : Outcome::Failed;
        EXPECT_EQ(r.outcome, outcome) << c.name;
        EXPECT_EQ(r.step, c.at) << c.name;
        EXPECT_EQ(r.refusal, c.refusal) << c.name;
        EXPECT_EQ(r.error.code, c.stop == Stop::Failure ? QNetworkReply::ConnectionRefusedError
                                                        : HttpError{}.code) << c.name;
        EXPECT_EQ(run.failures, 0) << c.name; // a failed step is a result of the run
        EXPECT_TRUE(!run.registration || !run.registration->isRunning()) << c.name;
    }
}

TEST(CloudRegistration, TheAddCarriesTheRecordersPasswordAndTheSignInKey)
{
    Chain run;
    run.start(false);
    run.transports.last()->answer("success:KEY1\r\n");
    ASSERT_EQ(run.transports.sent.size(), 2u);
    const FakeTransport::Request& add = run.transports.sent.back();
    EXPECT_EQ(add.cookie, QStringLiteral("myzarvo=KEY1"));
    EXPECT_TRUE(add.body.contains(QStringLiteral("wizard_version=V+2.04.02&lang=en&vemli_no=A12&device_password=nvr+pw&")))
        << qPrintable(add.body);
}

// Cancelling a run (its caller does, or goes) ends the step in flight at once and reports nothing,
// also a refusal still pending; another run goes on as its own.
TEST(CloudRegistration, ACancelledRunReportsNothingAndLeavesOtherRunsAlone)
{
    Chain run;
    CloudRegistration* first = run.start(false);
    run.transports.last()->answer("success:KEY1\r\n");
    run.transports.last()->answer("DEV7:HVQ-540L\r\n");
    FakeTransport* marking = run.transports.last();
    ASSERT_TRUE(marking && marking->busy);
    CloudRegistration* second = run.start(true);
    first->cancel();
    EXPECT_FALSE(marking->busy);
    EXPECT_TRUE(run.transports.last()->busy); // the second run's sign-up
    run.transports.last()->answer("error:taken\r\n");
    ASSERT_EQ(run.results.size(), 1u);
    EXPECT_EQ(run.results.front().step, Step::SignUp);
    EXPECT_FALSE(second->isRunning());

    // A refusal the portal host brings is reported later, and not after a cancel.
    run.info.portal_url = QStringLiteral("bad host");
    run.start(false)->cancel();
    {
        Chain gone;
        gone.info.portal_url = QStringLiteral("bad host");
        gone.start(false);
    } // its caller went with it
    QTest::qWait(10);
    EXPECT_EQ(run.results.size(), 1u);
    EXPECT_EQ(run.failures, 0);
}

} // namespace device_cloudregistration_test
