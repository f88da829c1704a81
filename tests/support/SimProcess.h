#pragma once
// Starts the simulator (tests/sim) as a child process with a JSON configuration, waits until
// it is ready (or has exited, or a hang's limit has passed), and talks to it over its standard
// input and output. A simulator that exits while the test still has it fails the test and ends
// every wait of it at once (Waits.h).
//   state()            the simulator's whole state as JSON (passwords, zones, disks ...)
//   command(words)     a module command, e.g. {"landap", "silent", "on"}; answers its JSON reply
// The process is stopped when the object goes away. Lab tests only.

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <optional>

// One account of the simulated cloud portal.
struct SimPortalAccount {
    QString email;
    QString password;
    QString first;
    QString last;
};

// The "portal" part of a simulator configuration: the cloud portal at ip, serving the
// certificate and key files given (a TestCerts pair), with one account.
QJsonObject simPortalConfig(const QString& ip, const QString& certFile, const QString& keyFile,
                            const SimPortalAccount& account);

class SimProcess {
public:
    explicit SimProcess(const QJsonObject& config);
    ~SimProcess();

    bool isReady() const { return m_ready; }
    QString errorText() const { return m_error; }

    QJsonObject state();
    QJsonValue command(const QStringList& words);
    // The cloud portal's accounts as they stand now.
    QJsonArray portalAccounts();
    // A simulated recorder's HTTPS state as it stands now (password, zone, disks, channels ...).
    QJsonObject httpsState(const QString& mac);
    // The paths and queries a simulated recorder was asked for, in order, those that start with
    // prefix (all of them when it is empty).
    QStringList httpsTargets(const QString& mac, const QString& prefix = {});

    static QString executable();

private:
    QJsonValue request(const QString& line);
    // The next line of the simulator's output; none once the simulator has exited or the
    // deadline has passed.
    std::optional<QByteArray> readLine(const QDeadlineTimer& deadline);

    std::unique_ptr<QProcess> m_process;
    bool m_ready = false;
    QString m_error;
};
