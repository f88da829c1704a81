#pragma once
// The whole launcher: at start it looks for the portal property list that the wizard wrote
// together with this copy of the launcher (their creation times lie less than 150 s apart),
// opens the recorder's page on the cloud portal (or the portal's entrance page when nothing
// pairs) in the default browser and ends the run. It never changes or removes a file; what it
// did goes to the log on standard error.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class AppDelegate : public QObject {
    Q_OBJECT
public:
    // The largest distance in seconds between the creation times of the bundle and its list
    // (exclusive).
    static constexpr double kPairingWindow = 150.0;

    explicit AppDelegate(QObject* parent = nullptr);

    // Does all the work once, then emits terminate().
    void applicationDidFinishLaunching();

    // Reopens standard error for appending onto "setupwizarderror.txt" in the user's Documents
    // folder; standard error stays as it was when that file cannot be opened. Answers whether
    // it was redirected.
    static bool redirectConsoleLogToDocumentFolder();

    // The folder of the portal property lists, with its closing slash.
    static QString portalInfoFolder();
    // The bundle of an executable: its path cut at "/Contents/MacOS/HVQ480L", or the whole path.
    static QString bundlePath(const QString& executablePath);
    // The address to open for a paired property list (see the .cpp), or nothing when the list
    // gives no usable address.
    static std::optional<QString> portalAddress(const QString& propertyListPath);
    static QString entranceAddress();

    // What the run found (nothing paired: newFilePath empty).
    QString newFilePath() const { return m_newFilePath; }
    double fileCreationDate() const { return m_fileCreationDate; }
    double appCreationDate() const { return m_appCreationDate; }
    std::optional<QDateTime> myZarvoFileCreationDate() const { return m_myZarvoFileCreationDate; }
    std::optional<QDateTime> myZarvoappCreationDate() const { return m_myZarvoappCreationDate; }
    QString zarvoPath() const { return m_zarvoPath; }

    // Seams for tests: the executable path (default: this program's), the creation times
    // (default: the file system's), whether the log is redirected at start (default: yes) and
    // where the log lines go (default: standard error).
    void setExecutablePath(const QString& path) { m_executablePath = path; }
    void setCreationTimes(std::function<std::optional<QDateTime>(const QString&)> times) { m_creationTime = std::move(times); }
    void setRedirectsLog(bool redirects) { m_redirectsLog = redirects; }
    void setLogSink(std::function<void(const QString&)> sink) { m_logSink = std::move(sink); }

signals:
    // The run is over; the program quits.
    void terminate();

private:
    void log(const QString& line) const;
    // Scans the folder; leaves newFilePath set to the paired list or empty.
    void findPortalInfo(const QString& folder);

    QString m_newFilePath;
    double m_fileCreationDate = 0;
    double m_appCreationDate = 0;
    std::optional<QDateTime> m_myZarvoFileCreationDate;
    std::optional<QDateTime> m_myZarvoappCreationDate;
    QString m_zarvoPath;

    QString m_executablePath;
    std::function<std::optional<QDateTime>(const QString&)> m_creationTime;
    bool m_redirectsLog = true;
    std::function<void(const QString&)> m_logSink;
};
