// The simulated cloud portal: form posts over HTTPS with a certificate from the test CA.
#include "HttpsTestClient.h"
#include "Lab.h"
#include "SimProcess.h"
#include "TestCerts.h"

#include <QJsonArray>
#include <QSslSocket>
#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace sim_portal_labtest {

namespace {

const QString Mac = QStringLiteral("00:11:22:33:44:55");

// GoogleTest builds a new fixture for each test, so certificates, simulator process and portal
// accounts never carry over from one test to the next.
class Portal : public ::testing::Test {
protected:
    // Starts the simulator with one recorder and one portal account. An ASSERT in here leaves only
    // this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well. With false the
    // portal gets a certificate and key from outside the test CA.
    void start(bool trustedCertificate = true)
    {
        ASSERT_TRUE(certs.isValid()) << qPrintable(certs.errorText());
        const QJsonObject recorder{{QStringLiteral("mac"), Mac},
                                   {QStringLiteral("ip"), lab::deviceAddress(0, 0)},
                                   {QStringLiteral("password"), QStringLiteral("nvr-pass")},
                                   {QStringLiteral("portal"), QJsonObject{{QStringLiteral("number"), QStringLiteral("424242")},
                                                                          {QStringLiteral("dfp"), QStringLiteral("f1ng3r")}}}};
        // The account's password holds a plus, an ampersand, an equals sign and a space, all with
        // a meaning of their own in a form body, so a mistake in encoding or decoding makes the
        // sign-in fail.
        const QJsonObject portal = simPortalConfig(
            address, trustedCertificate ? certs.portalCertFile() : certs.untrustedCertFile(),
            trustedCertificate ? certs.portalKeyFile() : certs.untrustedKeyFile(),
            {QStringLiteral("ann@example.com"), QStringLiteral("a+b&c=d e")});
        sim = std::make_unique<SimProcess>(QJsonObject{{QStringLiteral("recorders"), QJsonArray{recorder}},
                                                       {QStringLiteral("portal"), portal}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
    }

    // Sends one form to the portal by its address, with the test CA's certificate given to the
    // client for checking the server. An empty cookie stands for a caller who has not signed in.
    HttpsResult post(const char* path, const QByteArray& body, const QByteArray& cookie = QByteArray())
    {
        HttpsCall call;
        call.formBody = body;
        call.cookie = cookie;
        call.trusted = QSslCertificate::fromPath(certs.caFile());
        return httpsCall(nam, QStringLiteral("https://%1%2").arg(address, QString::fromLatin1(path)), call);
    }

    // As the wizard sends them: sign-in and add end in "&\r\n\r\n", sign-up in "\r\n\r\n".
    static QByteArray form(const QList<QPair<QByteArray, QString>>& fields, bool closingAmpersand = true)
    {
        // These leading fields go out as written, with the plus in the version unescaped; only the
        // values passed in are percent-encoded. The password "a+b&c=d e" becomes
        // a%2Bb%26c%3Dd%20e.
        QByteArrayList parts{"client=wizard", "wizard_version=V+2.04.02", "lang=en"};
        for (const auto& f : fields)
            parts << f.first + '=' + f.second.toUtf8().toPercentEncoding();
        return parts.join('&') + (closingAmpersand ? "&" : "") + "\r\n\r\n";
    }

    QByteArray signIn(const QString& email, const QString& password)
    {
        return post("/account/?signin", form({{"email", email}, {"password", password}})).body;
    }

    // Must stay above certs, which is constructed from it: members are initialised in the order of
    // their declaration.
    const QString address = lab::deviceAddress(0, 17);
    TestCerts certs{address};
    // Empty until start() runs. Declared after certs, so the process object is destroyed before
    // the certificates it was started with.
    std::unique_ptr<SimProcess> sim;
    QNetworkAccessManager nam;
};

TEST_F(Portal, SignInAnswersASessionKeyOrARefusal)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QByteArray ok = signIn(QStringLiteral("ann@example.com"), QStringLiteral("a+b&c=d e"));
    EXPECT_TRUE(ok.startsWith("success:")) << ok.constData();
    EXPECT_TRUE(ok.endsWith("\r\n"));
    // The first wrong password is what the right one becomes if its plus is decoded as a space,
    // the second what is left if it is cut at the ampersand. Accepting either would hide a
    // decoding error.
    for (const QString& wrong : {QStringLiteral("a b&c=d e"), QStringLiteral("a+b"), QString()})
        EXPECT_TRUE(signIn(QStringLiteral("ann@example.com"), wrong).startsWith("error:")) << qPrintable(wrong);
    // The right password under an address with no account must fail too.
    EXPECT_TRUE(signIn(QStringLiteral("bob@example.com"), QStringLiteral("a+b&c=d e")).startsWith("error:"));
}

TEST_F(Portal, AddDeviceRequiresTheSignInCookie)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The recorder names this portal, its number and dfp, as the wizard reads them before adding.
    HttpsCall nvrLogin;
    // The recorder's configuration names no user, so this login relies on SimRecorder's default
    // one.
    nvrLogin.user = "admin";
    nvrLogin.password = "nvr-pass";
    const QByteArray info = httpsCall(nam, QStringLiteral("https://%1/config/myzarvoportal").arg(lab::deviceAddress(0, 0)), nvrLogin).body;
    // One contiguous match checks the order of the three lines as well as their values; the
    // leading line break makes portal_url start a line.
    EXPECT_TRUE(info.contains("\r\nportal_url=" + address.toLatin1() + "\r\nportal_number=424242\r\nportal_dfp=f1ng3r\r\n"))
        << info.constData();

    // Trimming drops the closing line break and mid(8) the eight characters of "success:", leaving
    // the bare key. An empty key would make the later rows equal to the one with an empty cookie.
    const QByteArray session = signIn(QStringLiteral("ann@example.com"), QStringLiteral("a+b&c=d e")).trimmed().mid(8);
    ASSERT_FALSE(session.isEmpty());
    const auto add = [&](const QString& password, const QString& dfp) {
        return form({{"vemli_no", QStringLiteral("424242")}, {"device_password", password}, {"dfp", dfp}});
    };
    // An answer that starts with a colon is compared with the end of the body, any other with its
    // start.
    struct Case {
        QByteArray cookie;
        QString password;
        QString dfp;
        const char* answer;
    };
    // Each refused row differs from the accepted last one in a single value. The key with an added
    // "x" shows that a matching beginning is not enough.
    const Case cases[] = {
        {QByteArray(), QStringLiteral("nvr-pass"), QStringLiteral("f1ng3r"), "error:Not signed in"},
        {"myzarvo=", QStringLiteral("nvr-pass"), QStringLiteral("f1ng3r"), "error:Not signed in"},
        {"myzarvo=" + session + "x", QStringLiteral("nvr-pass"), QStringLiteral("f1ng3r"), "error:Not signed in"},
        {"myzarvo=" + session, QStringLiteral("wrong"), QStringLiteral("f1ng3r"), "error:Wrong device password"},
        {"myzarvo=" + session, QStringLiteral("nvr-pass"), QStringLiteral("other"), "error:Unknown device"},
        {"myzarvo=" + session, QStringLiteral("nvr-pass"), QStringLiteral("f1ng3r"), ":HVQ-540L\r\n"},
    };
    for (const Case& c : cases) {
        const QByteArray body = post("/account/?add", add(c.password, c.dfp), c.cookie).body;
        EXPECT_TRUE(c.answer[0] == ':' ? body.endsWith(c.answer) : body.startsWith(c.answer))
            << c.cookie.constData() << " -> " << body.constData();
    }
    // After five refusals and one success the account lists the number exactly once.
    const QJsonArray accounts = sim->portalAccounts();
    EXPECT_EQ(accounts.at(0).toObject().value(QStringLiteral("devices")).toArray(), QJsonArray{QStringLiteral("424242")});
}

TEST_F(Portal, SignUpCreatesAnAccountOnceAndChecksItsForm)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The names test the encoding beyond ASCII: "Zoë" travels as Zo%C3%AB and the apostrophe in
    // "O'Neil" as %27.
    const auto signUp = [&](const QString& email, const QString& password, const QString& verify, const QString& accept) {
        return post("/signin", form({{"action", QStringLiteral("sign-up")},
                                     {"accept", accept},
                                     {"email", email},
                                     {"password", password},
                                     {"password_verify", verify},
                                     {"name_first", QStringLiteral("Zoë")},
                                     {"name_last", QStringLiteral("O'Neil")}},
                                    false))
            .body;
    };
    const QString accept = QStringLiteral("accept");
    // The order matters: differing passwords and missing consent are refused first, and the third
    // call succeeding with the same address shows that neither refusal registered it.
    EXPECT_TRUE(signUp(QStringLiteral("zoe@example.com"), QStringLiteral("x=1"), QStringLiteral("x=2"), accept).startsWith("error:"));
    EXPECT_TRUE(signUp(QStringLiteral("zoe@example.com"), QStringLiteral("x=1"), QStringLiteral("x=1"), QString()).startsWith("error:"));
    EXPECT_TRUE(signUp(QStringLiteral("zoe@example.com"), QStringLiteral("x=1"), QStringLiteral("x=1"), accept).startsWith("success:"));
    // Only the case of the address differs, so the portal has to ignore case when it looks for an
    // existing account.
    EXPECT_TRUE(signUp(QStringLiteral("ZOE@example.com"), QStringLiteral("y"), QStringLiteral("y"), accept).startsWith("error:"))
        << "already registered";
    // The first password still works, so the refused second sign-up did not replace it.
    EXPECT_TRUE(signIn(QStringLiteral("zoe@example.com"), QStringLiteral("x=1")).startsWith("success:"));
    const QJsonArray accounts = sim->portalAccounts();
    // The configured account comes first and the new one second; the three refused attempts added
    // none.
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts.at(1).toObject().value(QStringLiteral("first")).toString(), QStringLiteral("Zoë"));
    EXPECT_EQ(accounts.at(1).toObject().value(QStringLiteral("last")).toString(), QStringLiteral("O'Neil"));

    ASSERT_TRUE(sim->command({QStringLiteral("portal"), QStringLiteral("option"), QStringLiteral("refuse"), QStringLiteral("signin"),
                              QStringLiteral("on")})
                    .toObject()
                    .value(QStringLiteral("ok"))
                    .toBool());
    // The same address and password succeeded above, so the refusal can only come from the option
    // just switched on.
    EXPECT_EQ(signIn(QStringLiteral("zoe@example.com"), QStringLiteral("x=1")), "error:refused\r\n");
}

TEST_F(Portal, ACertificateOutsideTheTestAuthorityIsRefusedByTheClient)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    // The form can do without a password, since the handshake fails before any of it is sent.
    const HttpsResult r = post("/account/?signin", form({{"email", QStringLiteral("ann@example.com")}}));
    EXPECT_EQ(r.error, QNetworkReply::SslHandshakeFailedError);
    // The client's error alone would not prove that the form stayed unsent; the portal's empty log
    // does.
    EXPECT_EQ(sim->command({QStringLiteral("portal"), QStringLiteral("log")}).toArray().size(), 0) << "nothing reached the portal";
}

TEST_F(Portal, TheTestAuthorityVouchesForThePortalAddressOnly)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Both rounds connect to the same portal and differ only in the name the certificate is
    // checked against, so the second can fail only because of that name.
    for (const QString& name : {address, lab::deviceAddress(0, 16)}) {
        QSslSocket socket;
        QSslConfiguration ssl; // not the default one: that would read the system's authorities first
        ssl.setCaCertificates(QSslCertificate::fromPath(certs.caFile()));
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket.setSslConfiguration(ssl);
        socket.setPeerVerifyName(name);
        QList<QSslError> errors;
        // The handler records the errors without ignoring them, so the handshake still fails.
        QObject::connect(&socket, &QSslSocket::sslErrors, [&errors](const QList<QSslError>& e) { errors = e; });
        socket.connectToHostEncrypted(address, 443);
        const bool encrypted = socket.waitForEncrypted(kHangMs);
        if (name == address) {
            EXPECT_TRUE(encrypted) << qPrintable(socket.errorString());
            EXPECT_TRUE(errors.isEmpty());
        } else {
            EXPECT_FALSE(encrypted);
            // Exactly one error means that the chain up to the test CA was accepted and only the
            // name was wrong. The ASSERT also guards first(), which needs a list that is not
            // empty.
            ASSERT_EQ(errors.size(), 1) << qPrintable(socket.errorString());
            EXPECT_EQ(errors.first().error(), QSslError::HostNameMismatch);
        }
    }
}

} // namespace

} // namespace sim_portal_labtest
