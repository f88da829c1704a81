/*
 * Runs the simulator as a child process and exchanges single text lines with it over its standard
 * input and output. The constructor starts it and reads until the line "ready"; from then on each
 * query goes through request(), which writes one line and reads one reply line as JSON. Both share
 * readLine(), which gives up at a deadline or when the process is gone. An unexpected exit is put
 * into the text waitsBrokenBy(), which the constructor and destructor clear so that it does not
 * carry over between simulators.
 */
#include "SimProcess.h"

#include "Waits.h"
#include "platform/MainThreadProbe.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

QString SimProcess::executable()
{
    // An empty WIZARD_SIM counts as unset, and the path compiled in is used.
    const QString env = qEnvironmentVariable("WIZARD_SIM");
    return env.isEmpty() ? QStringLiteral(WIZARD_SIM_PATH) : env;
}

SimProcess::SimProcess(const QJsonObject& config)
    : m_process(std::make_unique<QProcess>())
{
    m_process->setReadChannel(QProcess::StandardOutput);
    m_process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // The simulator's diagnostics go to the test's own standard error.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(executable(),
                     {QStringLiteral("--json"), QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact))});
    // One deadline covers all output before "ready", so a simulator that keeps printing other
    // lines cannot stretch the wait.
    const QDeadlineTimer deadline(kHangMs);
    if (!m_process->waitForStarted(kHangMs)) {
        m_error = QStringLiteral("simulator did not start: ") + m_process->errorString();
        return;
    }
    while (const std::optional<QByteArray> line = readLine(deadline))
        if (*line == "ready") {
            m_ready = true;
            waitsBrokenBy().clear();
            // Connected only once the simulator is ready: an earlier exit is reported through
            // errorText() and leaves it to the test to fail.
            QObject::connect(m_process.get(), &QProcess::finished, [](int code, QProcess::ExitStatus status) {
                waitsBrokenBy() = status == QProcess::CrashExit
                                      ? QStringLiteral("the simulator crashed")
                                      : QStringLiteral("the simulator exited (exit code %1)").arg(code);
                ADD_FAILURE() << qPrintable(waitsBrokenBy());
            });
            return;
        }
    // readLine() gives nothing both for a timeout and for an exit; the process state tells the two
    // apart.
    m_error = m_process->state() == QProcess::Running
                  ? QStringLiteral("simulator was not ready within %1 s").arg(kHangMs / 1000)
                  : QStringLiteral("simulator exited before it was ready (exit code %1)").arg(m_process->exitCode());
}

std::optional<QByteArray> SimProcess::readLine(const QDeadlineTimer& deadline)
{
    // The buffer is looked at before the process state, so a whole line written just before an
    // exit is still delivered.
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running || deadline.hasExpired())
            return std::nullopt;
        // The result is not needed, as the loop checks again. The lower bound of 1 keeps the
        // timeout positive, since a negative one would wait without limit.
        m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return m_process->readLine().trimmed();
}

SimProcess::~SimProcess()
{
    // Stopped on purpose from here on.
    m_process->disconnect();
    waitsBrokenBy().clear();
    if (m_process->state() == QProcess::NotRunning)
        return;
    // Asks first, by command and by end of input, and kills after three seconds without an exit.
    // The second wait lets the killed process be collected before QProcess is destroyed.
    m_process->write("quit\n");
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

QJsonValue SimProcess::request(const QString& line)
{
    if (!m_ready)
        return {};
    // The test's own wait for the simulator is no stall of the wizard's.
    const MainThreadProbe::Exempt exempt;
    const QDeadlineTimer deadline(kHangMs);
    m_process->write(line.toUtf8() + '\n');
    const std::optional<QByteArray> reply = readLine(deadline);
    if (!reply)
        return {};
    // The reply is wrapped because QJsonDocument takes only an object or array at the top: true
    // becomes {"r":true}. A reply that does not parse ends up as an undefined value, while no
    // reply at all gives null above.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("{\"r\":") + *reply + '}');
    return doc.object().value(QStringLiteral("r"));
}

QJsonObject SimProcess::state()
{
    return request(QStringLiteral("state")).toObject();
}

QJsonValue SimProcess::command(const QStringList& words)
{
    // {"landap", "silent", "on"} is sent as "cmd landap silent on", so a word containing a space
    // arrives as two.
    return request(QStringLiteral("cmd ") + words.join(u' '));
}

QJsonArray SimProcess::portalAccounts()
{
    // A missing level turns into an empty object or array, so a simulator that does not answer
    // yields no accounts rather than an error.
    return state().value(QStringLiteral("portal")).toObject().value(QStringLiteral("accounts")).toArray();
}

QJsonObject SimProcess::httpsState(const QString& mac)
{
    return state().value(QStringLiteral("https")).toObject().value(mac).toObject();
}

QStringList SimProcess::httpsTargets(const QString& mac, const QString& prefix)
{
    QStringList found;
    for (const QJsonValue& entry : command({QStringLiteral("https"), QStringLiteral("log"), mac}).toArray()) {
        const QString target = entry.toObject().value(QStringLiteral("target")).toString();
        if (target.startsWith(prefix))
            found << target;
    }
    return found;
}

QJsonObject simPortalConfig(const QString& ip, const QString& certFile, const QString& keyFile,
                            const SimPortalAccount& account)
{
    // Names left empty are omitted from the entry instead of being sent as empty strings.
    QJsonObject entry{{QStringLiteral("email"), account.email}, {QStringLiteral("password"), account.password}};
    if (!account.first.isEmpty())
        entry.insert(QStringLiteral("first"), account.first);
    if (!account.last.isEmpty())
        entry.insert(QStringLiteral("last"), account.last);
    return QJsonObject{{QStringLiteral("ip"), ip},
                       {QStringLiteral("cert"), certFile},
                       {QStringLiteral("key"), keyFile},
                       {QStringLiteral("accounts"), QJsonArray{entry}}};
}
