/*
 * Turns one launch into one address to open and one closing signal. applicationDidFinishLaunching
 * drives the run: it redirects the log, lets findPortalInfo leave a paired list in m_newFilePath,
 * has portalAddress read that list, and falls back to entranceAddress when either step yields
 * nothing. Members carry results between the steps and stay readable afterwards through the
 * getters. The test seams are consulted during the run, so they must be set before it starts.
 */
#include "AppDelegate.h"

#include "platform/PortalSettings.h"
#include "platform/FileTimes.h"
#include "platform/Formatter.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kBundleTail = QStringLiteral("/Contents/MacOS/HVQ480L");

// Converts to UTC first, because the pattern writes "+0000" as fixed text.
QString dateText(const std::optional<QDateTime>& date)
{
    return date ? date->toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000")) : QStringLiteral("(null)");
}

// An absent date gives 0.0, the same as the epoch itself, so callers must test the optional to
// tell them apart.
double secondsSince1970(const std::optional<QDateTime>& date)
{
    return date ? double(date->toMSecsSinceEpoch()) / 1000.0 : 0.0;
}

QString secondsText(double seconds) { return QString::number(seconds, 'f', 6); }
} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , m_creationTime(fileCreationTime)
{
}

bool AppDelegate::redirectConsoleLogToDocumentFolder()
{
    const QByteArray path = QFile::encodeName(Paths::documents() + QStringLiteral("/setupwizarderror.txt"));
    // Opened first and put in place of standard error only when that worked, so a log that
    // cannot be opened leaves standard error as it was.
    // The log is the user's alone, like the wizard's.
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600); // private even when an older file was not
    // Flushed before the switch, so text still buffered goes to the old destination and not into
    // the log file.
    std::fflush(stderr);
    const bool moved = ::dup2(fd, STDERR_FILENO) >= 0;
    ::close(fd);
    return moved;
}

// The closing slash is required: findPortalInfo joins folder and file name without adding one.
QString AppDelegate::portalInfoFolder() { return Paths::portalInfoFolder() + QLatin1Char('/'); }

QString AppDelegate::bundlePath(const QString& executablePath)
{
    // Cuts at the first occurrence: "/Apps/X.app/Contents/MacOS/HVQ480L" gives "/Apps/X.app".
    const qsizetype at = executablePath.indexOf(kBundleTail);
    return at < 0 ? executablePath : executablePath.left(at);
}

QString AppDelegate::entranceAddress()
{
    return QStringLiteral("https://") + Settings::string(kPortalDefaultHost) + QStringLiteral("/entrance");
}

// A local portal link (a server text containing "local") is the address itself; otherwise the
// portal page of the device number in the language. A list that cannot be read, or that lacks
// the server, the device number or the language, gives no address.
std::optional<QString> AppDelegate::portalAddress(const QString& propertyListPath)
{
    const std::optional<PropertyList> list = PropertyList::fromFile(propertyListPath);
    if (!list || !list->isDictionary())
        return std::nullopt;
    // A missing key and a value that is not a string both become empty text, so the isEmpty tests
    // below cover both.
    auto text = [&](const char* key) {
        const PropertyList* value = list->value(QString::fromLatin1(key));
        return value && value->isString() ? value->toString() : QString();
    };
    const QString server = text("server");
    const QString deviceNumber = text("deviceNumber");
    const QString language = text("language");
    // Tested before the emptiness check, since a local link needs neither device number nor
    // language.
    if (server.contains(QLatin1String("local")))
        return server;
    if (server.isEmpty() || deviceNumber.isEmpty() || language.isEmpty())
        return std::nullopt;
    return formatString(QStringLiteral("https://%@/device#%@?lang=%@"), server, deviceNumber, language);
}

void AppDelegate::log(const QString& line) const
{
    // A sink receives the bare line; the time stamp and process id are added only for standard
    // error.
    if (m_logSink) {
        m_logSink(line);
        return;
    }
    const QString stamped = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
        + QStringLiteral(" HVQ480L[%1] ").arg(QCoreApplication::applicationPid()) + line + QLatin1Char('\n');
    std::fputs(stamped.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void AppDelegate::findPortalInfo(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("^myzarvoInfo*"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::MultilineOption);
    // Unsorted, so if several lists would pair, the first in the directory's own order wins.
    // Directories are listed too; the caller checks for a plain file.
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QString executable = m_executablePath.isEmpty() ? QCoreApplication::applicationFilePath() : m_executablePath;
    for (const QString& name : names) {
        log(name);
        const QRegularExpressionMatch match = pattern.match(name);
        // A name that does not match is logged as "{-1, 0}".
        log(QStringLiteral("{%1, %2}").arg(match.capturedStart()).arg(match.capturedLength()));
        if (!match.hasMatch()) {
            m_newFilePath.clear();
            continue;
        }
        m_newFilePath = folder + name;
        log(QStringLiteral("newFilePath=") + m_newFilePath);

        // These date members are overwritten for each candidate and keep the last one's values
        // even when nothing pairs; only m_newFilePath tells whether a pair was found.
        m_myZarvoFileCreationDate = m_creationTime(m_newFilePath);
        log(QStringLiteral("myZarvoFileCreationDate=") + dateText(m_myZarvoFileCreationDate));
        m_fileCreationDate = secondsSince1970(m_myZarvoFileCreationDate);
        log(QStringLiteral("fileCreationTime=") + secondsText(m_fileCreationDate));

        const QString bundle = bundlePath(executable);
        log(QStringLiteral("path=") + bundle);
        m_myZarvoappCreationDate = m_creationTime(bundle);
        log(QStringLiteral("myZarvoappCreationDate=") + dateText(m_myZarvoappCreationDate));
        m_appCreationDate = secondsSince1970(m_myZarvoappCreationDate);
        log(QStringLiteral("_appCreationDate=") + secondsText(m_appCreationDate));

        // A time that cannot be read pairs with nothing (two unreadable times are not "equal").
        const bool known = m_myZarvoFileCreationDate && m_myZarvoappCreationDate;
        // Both bounds are strict: with the list created at second 1000, a bundle from 851 or 1149
        // pairs, one from 850 or 1150 does not.
        if (known && m_appCreationDate < m_fileCreationDate + kPairingWindow
            && m_appCreationDate > m_fileCreationDate - kPairingWindow)
            return;
        m_newFilePath.clear();
    }
}

void AppDelegate::applicationDidFinishLaunching()
{
    // Comes before the first log line so that the whole run lands in the file; if it fails,
    // logging simply continues on the existing standard error.
    if (m_redirectsLog)
        redirectConsoleLogToDocumentFolder();

    const QString folder = portalInfoFolder();
    log(QStringLiteral("documentDir=") + folder);
    m_newFilePath.clear();
    findPortalInfo(folder);
    log(QStringLiteral("newFilePath=") + (m_newFilePath.isEmpty() ? QStringLiteral("(null)") : m_newFilePath));

    std::optional<QString> address;
    if (!m_newFilePath.isEmpty() && QFileInfo(m_newFilePath).isFile()) {
        address = portalAddress(m_newFilePath);
        if (!address)
            log(QStringLiteral("no portal address in ") + m_newFilePath);
    }
    m_zarvoPath = address ? *address : entranceAddress();
    log(QStringLiteral("zarvoPath=") + m_zarvoPath);

    // Only web pages are opened: the address comes from a file and from the recorder.
    const QUrl url(m_zarvoPath, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A local link without a scheme, such as "recorder.local/page", parses as a relative path with
    // no host, so it is logged and not opened.
    if (url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty())
        UrlOpener::open(url);
    else
        log(QStringLiteral("not a web address, nothing opened"));
    // Reached on every path, also when nothing was opened; without it the event loop would keep
    // the program running.
    emit terminate();
}
