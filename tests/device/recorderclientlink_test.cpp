// The users of a pass's one recorder client taking turns on it (no network): only the user whose
// command is in flight hears its end; a user that was left behind or has gone hears nothing.
#include "RecordKit.h"
#include "FakeHttp.h"
#include "QtPrinters.h"

#include "device/RecorderClientLink.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace device_recorderclientlink_test {

namespace {
// A user of the client, as a page's clients are: what it hears goes to the shared log, by name.
class User {
public:
    User(QString name, QStringList& log, std::unique_ptr<HttpGet> ownTransport = {})
        : m_name(std::move(name)), m_log(log), link(std::move(ownTransport))
    {
        link.relay(&HttpConfig::didStartLogin, this, &User::onLogin);
        link.relay(&HttpConfig::httpDidError, this, &User::onError);
    }
    void onLogin(const TLoginInfo&) { heard(m_name + QStringLiteral(" login")); }
    void onError(const HttpError& error) { heard(m_name + QStringLiteral(" error %1").arg(int(error.kind))); }
    void heard(const QString& what)
    {
        m_log << what;
        if (then)
            then();
    }
    // What the user does on hearing something (a page that leaves, so that the next is entered).
    std::function<void()> then;

private:
    QString m_name;
    QStringList& m_log;

public:
    RecorderClientLink link;
};

const HttpError kTimeout{HttpError::Kind::Timeout, QNetworkReply::TimeoutError, QStringLiteral("timeout")};

struct Pass {
    Pass()
    {
        auto fake = std::make_unique<FakeTransport>();
        transport = fake.get();
        client = std::make_unique<HttpConfig>(nullptr, std::move(fake));
        session = RecorderSession{RecorderRecord().ip(QStringLiteral("192.168.0.20")).mac(QStringLiteral("00:1b:11:0a:ff:14")),
                                  QStringLiteral("admin"), QStringLiteral("pw"), client.get()};
    }
    FakeTransport* transport = nullptr;
    std::unique_ptr<HttpConfig> client;
    RecorderSession session;
};
} // namespace

TEST(RecorderClientLink, OnlyTheUserWhoseCommandIsInFlightHearsItsEnd)
{
    // Each row: what happens between A's start and the transport's outcome, who hears it.
    struct Row {
        const char* name;
        std::function<void(User& a, User& b, Pass& pass)> between;
        bool fails;
        QStringList heard;
    };
    const Row rows[] = {
        {"A's answer", [](User&, User&, Pass&) {}, false, {"A login"}},
        {"A's failure", [](User&, User&, Pass&) {}, true, {"A error 1"}},
        // B entered (a page put on screen) and started its own: the answer is B's alone.
        {"B took the turn", [](User&, User& b, Pass& p) { b.link.setSession(p.session); b.link.take().performStartLogin(); }, false, {"B login"}},
        {"B took the turn, failure", [](User&, User& b, Pass& p) { b.link.setSession(p.session); b.link.take().performStartLogin(); }, true, {"B error 1"}},
        // A took the turn back for a command of its own (a dialog closed over its page).
        {"A again", [](User& a, User& b, Pass&) { b.link.take(); a.link.take().performStartLogin(); }, false, {"A login"}},
        // A leaves on its end and B is entered from inside the announcement: B, which hears the
        // same signals (connected after A's), does not hear A's end.
        {"B entered by A's end", [](User& a, User& b, Pass& p) { a.then = [&b, &p] { b.link.setSession(p.session); }; }, true, {"A error 1"}},
        {"B entered by A's answer", [](User& a, User& b, Pass& p) { a.then = [&b, &p] { b.link.setSession(p.session); }; }, false, {"A login"}},
    };
    for (const Row& row : rows) {
        Pass pass;
        QStringList log;
        User a(QStringLiteral("A"), log);
        User b(QStringLiteral("B"), log);
        a.link.setSession(pass.session);
        b.link.setSession(pass.session);
        a.link.take().performStartLogin();
        row.between(a, b, pass);
        ASSERT_TRUE(pass.transport->busy) << row.name;
        if (row.fails)
            pass.transport->fail(kTimeout);
        else
            pass.transport->answer("result=0\n");
        EXPECT_EQ(log, row.heard) << row.name;
    }
}

TEST(RecorderClientLink, AUserLeftBehindOrGoneHearsNothingMore)
{
    Pass pass;
    QStringList log;
    User b(QStringLiteral("B"), log);
    {
        // A's request in flight when B is entered is cancelled: nothing of it comes to anyone.
        User a(QStringLiteral("A"), log);
        a.link.setSession(pass.session);
        a.link.take().performStartLogin();
        b.link.setSession(pass.session);
        EXPECT_FALSE(pass.transport->busy);

        // A refusal A's command has waiting for the next turn of the event loop is dropped too.
        a.link.take().performStartVerifyCamPassword(QStringLiteral("not an address"), {}, {}, {}, {}, {});
        b.link.setSession(pass.session);
        QTest::qWait(20);
        EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();

        // A that goes with its command in flight takes the command with it.
        a.link.take().performStartLogin();
        EXPECT_TRUE(pass.transport->busy);
    }
    EXPECT_FALSE(pass.transport->busy);
    EXPECT_EQ(pass.client->turn(), nullptr);

    // The client serves on.
    b.link.take().performStartLogin();
    pass.transport->answer("result=0\n");
    EXPECT_EQ(log, QStringList{QStringLiteral("B login")});
}

TEST(RecorderClientLink, FollowsTheSessionsClientOrMakesItsOwn)
{
    QStringList log;
    Pass first;
    Pass second;
    User a(QStringLiteral("A"), log);
    a.link.setSession(first.session);
    a.link.take().performStartLogin();
    // A new pass: the link follows its client; the last pass's client is not heard any more.
    a.link.setSession(second.session);
    a.link.take().performStartLogin();
    EXPECT_EQ(second.transport->requests.size(), 1u);
    EXPECT_FALSE(first.transport->busy);
    first.transport->answer("result=0\n");
    EXPECT_TRUE(log.isEmpty());
    second.transport->answer("result=0\n");
    EXPECT_EQ(log, QStringList{QStringLiteral("A login")});

    // A session that names no client: the link's own, on its own transport. Before any session
    // its commands are refused, nothing sent.
    auto own = std::make_unique<FakeTransport>();
    FakeTransport* transport = own.get();
    User b(QStringLiteral("B"), log, std::move(own));
    b.link.take().performStartLogin();
    QTest::qWait(20);
    EXPECT_TRUE(transport->requests.empty());
    EXPECT_EQ(log.last(), QStringLiteral("B error 4"));
    RecorderSession once = first.session;
    once.client = nullptr;
    b.link.setSession(once);
    b.link.take().performStartLogin();
    ASSERT_EQ(transport->requests.size(), 1u);
    EXPECT_EQ(transport->requests[0].user, QStringLiteral("admin"));
    transport->answer("result=0\n");
    EXPECT_EQ(log.last(), QStringLiteral("B login"));
}

} // namespace device_recorderclientlink_test
