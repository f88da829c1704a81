// The simulated recorders, cameras and cloud portal of the network lab.
//
//   hvq-sim --config FILE.json | --json TEXT
//
// Runs only inside the lab. Prints "ready" once every module listens, then reads commands
// from standard input, one per line, and answers each with one line of JSON:
//   state                    the whole state
//   cmd <module> <words...>  a module's own command (failure modes, changes at run time)
//   quit                     ends the program (so does the end of the input)
#include "Lab.h"
#include "SimModule.h"
#include "SimWorld.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {
// The list is a function-local static, built at the first call. A module can therefore register
// from another file's static initialiser, before main runs, whatever order those initialisers
// take.
std::vector<SimModule>& modules()
{
    static std::vector<SimModule> list;
    return list;
}

// Writes one value as one line of JSON. QJsonDocument holds only an object or an array at its top,
// so a plain value takes the detour below.
void reply(const QJsonValue& value)
{
    QByteArray text;
    if (value.isObject())
        text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        text = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        // A plain value is wrapped in an array and the two brackets are cut off again: true
        // becomes [true], then true.
        QJsonArray wrap{value};
        text = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
        text = text.mid(1, text.size() - 2);
        if (text.isEmpty())
            text = "null";
    }
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    // Standard output to a pipe is buffered in blocks. Without the flush the program waiting for
    // this answer would not see it.
    std::fflush(stdout);
}

// Fills world.recorders from the configuration. A missing "recorders" key gives an empty list and
// succeeds; the first bad mac stops the loop with *error set, and recorders added before it stay
// in the world.
bool loadRecorders(SimWorld& world, QString* error)
{
    for (const QJsonValue& v : world.config.value(QStringLiteral("recorders")).toArray()) {
        const QJsonObject o = v.toObject();
        SimRecorder r;
        // The whole object is kept too, so keys not copied into fields below remain readable.
        r.config = o;
        r.mac = simParseMac(o.value(QStringLiteral("mac")).toString());
        if (r.mac.isEmpty()) {
            *error = QStringLiteral("recorder without a valid mac");
            return false;
        }
        r.ip = o.value(QStringLiteral("ip")).toString();
        // Passing the field itself as the fallback keeps SimRecorder's own default when the key is
        // absent or not a string.
        r.model = o.value(QStringLiteral("model")).toString(r.model);
        r.name = o.value(QStringLiteral("name")).toString();
        r.firmware = o.value(QStringLiteral("firmware")).toString(r.firmware);
        // Going through QVariant accepts both the number 1.5 and the string "1.5"; anything else,
        // such as 2 or no key, gives false.
        r.generation15 = o.value(QStringLiteral("generation")).toVariant().toString() == QLatin1String("1.5");
        r.user = o.value(QStringLiteral("user")).toString(r.user);
        r.password = o.value(QStringLiteral("password")).toString();
        r.netmask = o.value(QStringLiteral("netmask")).toString(r.netmask);
        r.gateway = o.value(QStringLiteral("gateway")).toString();
        r.dns1 = o.value(QStringLiteral("dns1")).toString();
        r.dns2 = o.value(QStringLiteral("dns2")).toString();
        r.dhcp = o.value(QStringLiteral("dhcp")).toBool(true);
        r.httpPort = o.value(QStringLiteral("httpPort")).toInt(80);
        world.recorders.push_back(r);
    }
    return true;
}
} // namespace

// Registration order is also the order in which modules start and are searched by name. The result
// is constantly true, which lets a call initialise a variable.
bool registerSimModule(const SimModule& module)
{
    modules().push_back(module);
    return true;
}

// Exit code 3 means outside the lab, 2 a configuration or module that failed; otherwise the event
// loop's code is returned.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QString why;
    if (!lab::insideLab(&why)) {
        std::fprintf(stderr, "hvq-sim: refusing to run outside the network lab: %s\n", qPrintable(why));
        return 3;
    }

    const QStringList args = app.arguments();
    QByteArray configText;
    // The bound i + 1 leaves out an option with no value after it. When several are given, the
    // last one read supplies the text.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--json"))
            configText = args[i + 1].toUtf8();
        else if (args[i] == QLatin1String("--config")) {
            QFile f(args[i + 1]);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "hvq-sim: cannot read %s\n", qPrintable(args[i + 1]));
                return 2;
            }
            configText = f.readAll();
        }
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(configText.isEmpty() ? QByteArray("{}") : configText, &parseError);
    if (!doc.isObject()) {
        std::fprintf(stderr, "hvq-sim: bad configuration: %s\n", qPrintable(parseError.errorString()));
        return 2;
    }

    SimWorld world;
    world.config = doc.object();
    QString error;
    if (!loadRecorders(world, &error)) {
        std::fprintf(stderr, "hvq-sim: %s\n", qPrintable(error));
        return 2;
    }
    // Recorders are loaded by now, so a module's start can use them. The first failure ends the
    // program before "ready" is printed.
    for (const SimModule& m : modules()) {
        if (m.start && !m.start(world.config, world, &error)) {
            std::fprintf(stderr, "hvq-sim: module %s: %s\n", qPrintable(m.name), qPrintable(error));
            return 2;
        }
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buf[4096];
        // Reads the descriptor directly, because stdio could take several lines into its own
        // buffer, where the notifier would not report them.
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            // A descriptor at its end stays readable, so the notifier would keep firing until the
            // loop stops.
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buf, n);
        qsizetype nl;
        // One read may bring several lines or part of one. After "state\ncmd por" the first line
        // is answered and "cmd por" waits in pending for the rest.
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(nl)).trimmed();
            pending.remove(0, nl + 1);
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            if (words[0] == QLatin1String("quit")) {
                QCoreApplication::quit();
                return;
            }
            if (words[0] == QLatin1String("state")) {
                QJsonObject state;
                QJsonArray recorders;
                for (const SimRecorder& r : world.recorders)
                    recorders.append(r.toJson());
                state[QStringLiteral("recorders")] = recorders;
                // A module without a state function is left out of the answer.
                for (const SimModule& m : modules())
                    if (m.state)
                        state[m.name] = m.state(world);
                reply(state);
                continue;
            }
            if (words[0] == QLatin1String("cmd") && words.size() >= 2) {
                bool handled = false;
                for (const SimModule& m : modules()) {
                    // "cmd portal option refuse signin on" hands the portal module the words
                    // option, refuse, signin, on. A module without a command function counts as
                    // unknown.
                    if (m.name == words[1] && m.command) {
                        reply(m.command(world, words.mid(2)));
                        handled = true;
                        break;
                    }
                }
                if (!handled)
                    reply(QJsonObject{{QStringLiteral("error"), QStringLiteral("unknown module")}});
                continue;
            }
            reply(QJsonObject{{QStringLiteral("error"), QStringLiteral("unknown command")}});
        }
    });

    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
