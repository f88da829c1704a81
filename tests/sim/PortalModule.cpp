// Module "portal": the cloud portal over HTTPS with a certificate from the test CA
// (configuration key "portal"; see HTTPS.md). Sign in, sign up and add a recorder to the
// signed-in account; accounts, sessions and added recorders are its state.
#include "HttpsRecorder.h"
#include "HttpsServer.h"
#include "SimModule.h"
#include "SimWorld.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>
#include <map>
#include <memory>

namespace {

// One portal user, created from the configuration in start() or by signUp(). The e-mail identifies
// it, compared without regard to case; devices holds the numbers of added recorders, each at most
// once because addDevice() checks before appending.
struct Account {
    QString email, password, first, last;
    QStringList devices;
};

struct Portal {
    // Set by start() and cleared at quit. addDevice() dereferences it without a check, so it must
    // be set for as long as the server can deliver requests.
    SimWorld* world = nullptr;
    std::unique_ptr<SimHttpsServer> server;
    std::vector<Account> accounts;
    // Holds the e-mail instead of an Account pointer, because growing the accounts vector can move
    // its elements. Entries are only ever added, so one account can have several valid keys at
    // once.
    std::map<QString, QString> sessions; // key -> e-mail
    QJsonArray log;
    bool refuseSignin = false, refuseSignup = false, refuseAdd = false;
    int slowMs = 0;
    // 0 means off; any other value replaces every answer with that error page.
    int errorCode = 0;
};

Portal& portal()
{
    // Constructed on first use and destroyed only at program exit, after main() has returned. That
    // is why start() hooks aboutToQuit to take the server down earlier.
    static Portal p;
    return p;
}

QString newKey()
{
    // 16 random bytes become 32 hex digits, which pass through a cookie or a reply line without
    // escaping.
    QByteArray data(16, '\0');
    for (char& c : data)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(data.toHex());
}

// application/x-www-form-urlencoded; anything after the last field's value that is only line
// ends is not part of it.
QMap<QString, QString> formFields(QByteArray body)
{
    while (!body.isEmpty() && (body.endsWith('\n') || body.endsWith('\r')))
        body.chop(1);
    QMap<QString, QString> fields;
    for (QByteArray part : body.split('&')) {
        if (part.isEmpty())
            continue;
        // Must come before percent-decoding: "a%2Bb+c" first becomes "a%2Bb c" and then "a+b c".
        // In the other order the encoded plus would turn into a space as well.
        part.replace('+', ' ');
        const qsizetype eq = part.indexOf('=');
        // Drops parts without "=" (-1) and parts with an empty name (0). A part such as "first="
        // is kept with an empty value, and when a name repeats the last value wins.
        if (eq <= 0)
            continue;
        fields.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(part.left(eq))),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(part.mid(eq + 1))));
    }
    return fields;
}

QString sessionCookie(const QByteArray& header)
{
    for (const QByteArray& part : header.split(';')) {
        const QByteArray t = part.trimmed();
        if (t.startsWith("myzarvo="))
            return QString::fromLatin1(t.mid(8));
    }
    return {};
}

// The pointer goes into the accounts vector and is good only until an account is added; use it
// within the request and don't store it.
Account* accountByEmail(const QString& email)
{
    for (Account& a : portal().accounts)
        if (a.email.compare(email, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

// Portal-level results, failures included, travel as one text line in the body; the HTTP error
// pages are chosen in handle() instead.
SimHttpResponse line(const QString& text)
{
    SimHttpResponse r;
    r.body = text.toUtf8() + "\r\n";
    return r;
}

SimHttpResponse signIn(const QMap<QString, QString>& f)
{
    Portal& p = portal();
    if (p.refuseSignin)
        return line(QStringLiteral("error:refused"));
    Account* a = accountByEmail(f.value(QStringLiteral("email")));
    // An unknown e-mail and a wrong password get the same answer.
    if (!a || a->password != f.value(QStringLiteral("password")))
        return line(QStringLiteral("error:Invalid e-mail or password"));
    const QString key = newKey();
    // Stores the spelling the account was registered with, not the one typed at this sign-in.
    p.sessions[key] = a->email;
    return line(QStringLiteral("success:") + key);
}

SimHttpResponse signUp(const QMap<QString, QString>& f)
{
    Portal& p = portal();
    if (p.refuseSignup)
        return line(QStringLiteral("error:refused"));
    const QString email = f.value(QStringLiteral("email"));
    const QString password = f.value(QStringLiteral("password"));
    // The checks run in a fixed order and the first failure decides the message, so a form with
    // several mistakes reports only the earliest one.
    if (f.value(QStringLiteral("action")) != QLatin1String("sign-up"))
        return line(QStringLiteral("error:Unknown action"));
    if (f.value(QStringLiteral("accept")) != QLatin1String("accept"))
        return line(QStringLiteral("error:The terms of use were not accepted"));
    if (!email.contains(u'@') || password.isEmpty())
        return line(QStringLiteral("error:E-mail address and password are required"));
    if (password != f.value(QStringLiteral("password_verify")))
        return line(QStringLiteral("error:The passwords do not match"));
    if (accountByEmail(email))
        return line(QStringLiteral("error:This e-mail address is already registered"));
    // May reallocate the vector, which invalidates any Account pointer obtained before it.
    p.accounts.push_back({email, password, f.value(QStringLiteral("name_first")), f.value(QStringLiteral("name_last")), {}});
    const QString key = newKey();
    p.sessions[key] = email;
    return line(QStringLiteral("success:") + key);
}

SimHttpResponse addDevice(const QMap<QString, QString>& f, const QByteArray& cookie)
{
    Portal& p = portal();
    if (p.refuseAdd)
        return line(QStringLiteral("error:refused"));
    const auto session = p.sessions.find(sessionCookie(cookie));
    // A missing or unknown cookie ends up as a null account here, since the sessions hold only
    // keys made by newKey().
    Account* account = session == p.sessions.end() ? nullptr : accountByEmail(session->second);
    if (!account)
        return line(QStringLiteral("error:Not signed in"));
    const QString number = f.value(QStringLiteral("vemli_no"));
    for (const SimRecorder& r : p.world->recorders) {
        const HttpsPortalIdentity id = HttpsPortalIdentity::of(*p.world, r);
        // Number and dfp must both match, so a right number with a wrong dfp ends as "Unknown
        // device". The password is looked at only once the recorder is identified.
        if (number.isEmpty() || id.number != number || id.dfp != f.value(QStringLiteral("dfp")))
            continue;
        if (r.password != f.value(QStringLiteral("device_password")))
            return line(QStringLiteral("error:Wrong device password"));
        // Adding the same recorder again succeeds and leaves the list unchanged.
        if (!account->devices.contains(number))
            account->devices.append(number);
        // The success line has no "success:" prefix: it is a fresh key, a colon and the model.
        // This key is not entered in the sessions, so it does not sign anyone in.
        return line(newKey() + u':' + id.model);
    }
    return line(QStringLiteral("error:Unknown device"));
}

SimHttpResponse handle(const SimHttpRequest& request)
{
    Portal& p = portal();
    const QMap<QString, QString> fields = formFields(request.body);
    QJsonObject logged;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        logged.insert(it.key(), it.value());
    // Caps the log at 2000 entries by dropping the oldest before the new one goes in.
    if (p.log.size() >= 2000)
        p.log.removeFirst();
    // Logged before the dispatch below, so requests that are refused or get an error page appear
    // too.
    p.log.append(QJsonObject{{QStringLiteral("method"), QString::fromLatin1(request.method)},
                             {QStringLiteral("target"), QString::fromLatin1(request.target)},
                             {QStringLiteral("contentType"), QString::fromLatin1(request.header("content-type"))},
                             {QStringLiteral("cookie"), QString::fromLatin1(request.header("cookie"))},
                             {QStringLiteral("fields"), logged}});
    SimHttpResponse r;
    // The forced error comes first and overrides even the method check. After that, path and query
    // must match exactly; sign-up is the route without a query.
    if (p.errorCode)
        r = SimHttpResponse::errorPage(p.errorCode);
    else if (request.method != "POST")
        r = SimHttpResponse::errorPage(405);
    else if (request.path == "/account/" && request.query == "signin")
        r = signIn(fields);
    else if (request.path == "/account/" && request.query == "add")
        r = addDevice(fields, request.header("cookie"));
    else if (request.path == "/signin" && !request.hasQuery)
        r = signUp(fields);
    else
        r = SimHttpResponse::errorPage(404);
    // Applies to whichever answer was chosen, error pages included.
    r.delayMs = p.slowMs;
    return r;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable file yields empty data, which gives a null certificate or key that start()
    // then reports.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool start(const QJsonObject& config, SimWorld& world, QString* error)
{
    const QJsonObject c = config.value(QStringLiteral("portal")).toObject();
    // Without a "portal" section the module stays idle and this counts as success.
    if (c.isEmpty())
        return true;
    Portal& p = portal();
    p.world = &world;
    // The server goes before the application object and the world do.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        // The server goes first because its handler uses the world pointer cleared next.
        portal().server.reset();
        portal().world = nullptr;
    });
    for (const QJsonValue& v : c.value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject a = v.toObject();
        p.accounts.push_back({a.value(QStringLiteral("email")).toString(), a.value(QStringLiteral("password")).toString(),
                              a.value(QStringLiteral("first")).toString(), a.value(QStringLiteral("last")).toString(), {}});
    }
    const QSslCertificate cert(readFile(c.value(QStringLiteral("cert")).toString()), QSsl::Pem);
    // Only an EC key loads; a PEM key of another algorithm comes out null and is rejected below.
    const QSslKey key(readFile(c.value(QStringLiteral("key")).toString()), QSsl::Ec, QSsl::Pem);
    if (cert.isNull() || key.isNull()) {
        *error = QStringLiteral("portal: cannot read the certificate or key (EC PEM files \"cert\", \"key\")");
        return false;
    }
    p.server = std::make_unique<SimHttpsServer>(handle);
    p.server->setIdentity(cert, key);
    // The port falls back to 443 when the configuration gives none.
    return p.server->listen(QHostAddress(c.value(QStringLiteral("ip")).toString()),
                            quint16(c.value(QStringLiteral("port")).toInt(443)), error);
}

QJsonValue state(const SimWorld&)
{
    const Portal& p = portal();
    QJsonArray accounts;
    for (const Account& a : p.accounts)
        accounts.append(QJsonObject{{QStringLiteral("email"), a.email},
                                    {QStringLiteral("first"), a.first},
                                    {QStringLiteral("last"), a.last},
                                    {QStringLiteral("devices"), QJsonArray::fromStringList(a.devices)}});
    // Sessions are reported only as a count and passwords are left out.
    return QJsonObject{{QStringLiteral("accounts"), accounts}, {QStringLiteral("sessions"), int(p.sessions.size())}};
}

QJsonValue command(SimWorld&, const QStringList& words)
{
    Portal& p = portal();
    // value() returns an empty string past the end of the list, so short commands fall through to
    // the usage reply without index checks.
    const QString verb = words.value(0);
    if (verb == QLatin1String("log"))
        return p.log;
    if (verb == QLatin1String("clearlog")) {
        p.log = QJsonArray();
        return QJsonObject{{QStringLiteral("ok"), true}};
    }
    if (verb == QLatin1String("option")) {
        const QString name = words.value(1);
        const bool off = words.value(2) == QLatin1String("off");
        bool ok = true;
        if (name == QLatin1String("refuse")) {
            const QString what = words.value(2);
            // Anything but "off" switches the refusal on, including a missing word: "option refuse
            // add" is enough.
            const bool on = words.value(3) != QLatin1String("off");
            if (what == QLatin1String("signin"))
                p.refuseSignin = on;
            else if (what == QLatin1String("signup"))
                p.refuseSignup = on;
            else if (what == QLatin1String("add"))
                p.refuseAdd = on;
            else
                ok = false;
        } else if (name == QLatin1String("slow")) {
            // "off" skips the conversion and leaves ok true; a word that is not a number clears ok
            // and leads to the usage reply.
            p.slowMs = off ? 0 : words.value(2).toInt(&ok);
        } else if (name == QLatin1String("error")) {
            p.errorCode = off ? 0 : words.value(2).toInt(&ok);
        } else {
            ok = false;
        }
        if (ok)
            return QJsonObject{{QStringLiteral("ok"), true}};
    }
    return QJsonObject{{QStringLiteral("error"), QStringLiteral("usage: option refuse signin|signup|add on|off, option slow <ms>, option error <code>|off, log, clearlog")}};
}

// Exists for its initializer, which registers the module during static initialization, so no code
// has to call into this module by name.
const bool registered = registerSimModule({QStringLiteral("portal"), start, state, command});

} // namespace
