#include "device/FinishingShortcuts.h"

#include "platform/FileReplace.h"
#include "platform/FileTimes.h"
#include "platform/Formatter.h"
#include "platform/Paths.h"
#include "platform/DetachedProcess.h"
#include "platform/PortalSettings.h"
#include "platform/Resources.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

const QString FinishingShortcuts::kPlaceholderNumber = QStringLiteral("12345678");

namespace {
const QString kLeafMark = QStringLiteral("ZARVO540");
const QString kBundleName = QStringLiteral("HVQ480L.app");
const QString kLauncherInBundle = QStringLiteral("/Contents/MacOS/HVQ480L");
const QString kIconInBundle = QStringLiteral("/Contents/Resources/HVQ480L.png");

fs::path nativePath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

// Whether anything (a file, a folder, a link) is at path; a link is not followed.
bool itemExists(const QString& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(nativePath(path), ec));
}

// The portal number names files, so it must stay one plain name: a number that could lead
// the paths elsewhere (a slash, a NUL) is no usable number.
bool usableNumber(const std::optional<QString>& number)
{
    return number && !number->isEmpty() && !number->contains(u'/') && !number->contains(QChar(0));
}

// A desktop entry's string value: backslashes and control characters escaped, a leading
// space kept.
QString entryValue(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

void markTrustedWithGio(const QString& entryPath)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return;
    // An argument list, never a shell line: the path holds parentheses and maybe spaces.
    startDetachedProcess(gio, {QStringLiteral("set"), entryPath, QStringLiteral("metadata::trusted"), QStringLiteral("true")});
}

FinishingShortcuts::TrustMarker& trustMarker()
{
    static FinishingShortcuts::TrustMarker marker;
    return marker;
}
} // namespace

void FinishingShortcuts::setTrustMarker(TrustMarker marker) { trustMarker() = std::move(marker); }

FinishingShortcuts::Portal FinishingShortcuts::decide(const TMyzarvoInfo& info, const QString& activeLanguage)
{
    Portal portal;
    const bool access = info.access == QStringLiteral("1") && info.status == QStringLiteral("1");
    if (access && usableNumber(info.portal_number)) {
        portal.access = 1;
        portal.number = *info.portal_number;
        portal.language = activeLanguage;
        // Without an address from the recorder the portal's own host stands in.
        portal.server = info.portal_url.value_or(QString());
        if (portal.server.isEmpty())
            portal.server = Settings::string(kPortalDefaultHost);
        return portal;
    }
    // No portal access (or no number that could name the shortcuts): the placeholder.
    portal.access = 0;
    portal.number = kPlaceholderNumber;
    portal.language = QStringLiteral("EN");
    const QString link = info.localhyperlink.value_or(QString());
    portal.server = (link.isEmpty() || link == QLatin1String(" ")) ? Settings::string(kPortalDefaultHost) : link;
    return portal;
}

// ---- paths ------------------------------------------------------------------------------

QString FinishingShortcuts::desktopCopyPath() const
{
    if (m_portal.access == 1)
        return formatString(QStringLiteral("%@/HVQ-540L(%@).app"), Paths::desktop(), m_portal.number);
    return formatString(QStringLiteral("%@/HVQ-540L.app"), Paths::desktop());
}

QString FinishingShortcuts::desktopEntryPath() const
{
    QString path = desktopCopyPath();
    path.chop(4); // ".app"
    return path + QStringLiteral(".desktop");
}

QString FinishingShortcuts::portalPlistPath() const
{
    return formatString(QStringLiteral("%@/myzarvoInfo(%@).plist"), Paths::portalInfoFolder(), m_portal.number);
}

bool FinishingShortcuts::desktopCopyExists() const { return itemExists(desktopCopyPath()); }

// ---- sequences --------------------------------------------------------------------------

void FinishingShortcuts::renew()
{
    deleteDesktopShortcut();
    deletePlistForShortcut();
    deleteShortcutFromoSafariBookmarkBar();
    createDesktopShortcut();
    createPlistForShortcut();
    createShortcutToSafariBookmarkBar();
}

void FinishingShortcuts::createAll()
{
    createDesktopShortcut();
    createPlistForShortcut();
    createShortcutToSafariBookmarkBar();
}

void FinishingShortcuts::deleteAll()
{
    deleteDesktopShortcut();
    deletePlistForShortcut();
    deleteShortcutFromoSafariBookmarkBar();
}

// ---- the desktop copy and its entry -----------------------------------------------------

void FinishingShortcuts::deleteDesktopShortcut()
{
    std::error_code ec;
    // The entry goes with the copy (a link is removed itself, never followed).
    const QString entry = desktopEntryPath();
    if (itemExists(entry) && !fs::is_directory(fs::symlink_status(nativePath(entry), ec)))
        fs::remove(nativePath(entry), ec);
    const QString path = desktopCopyPath();
    if (!itemExists(path))
        return;
    // Removes the bundle folder; a link is removed itself, never followed.
    fs::remove_all(nativePath(path), ec);
}

void FinishingShortcuts::createDesktopShortcut()
{
    const QString bundle = Resources::path(kBundleName);
    const QString folder = bundle.left(bundle.size() - kBundleName.size());
    const QString desktop = Paths::desktop();
    m_anewFilePath2 = desktopCopyPath();

    // The copy is made under a name of its own and then renamed, so that it is always a fresh
    // copy (born now) and nothing already on the desktop is merged into or renamed.
    std::error_code ec;
    const fs::path source = nativePath(folder + kBundleName);
    bool copiedHere = false;
    if (fs::is_directory(source, ec)) {
        fs::path copied;
        for (int attempt = 0; attempt < 16 && copied.empty(); ++attempt) {
            const fs::path candidate = nativePath(
                formatString(QStringLiteral("%@/.HVQ480L.app.%@"), desktop, QString::number(QRandomGenerator::global()->generate(), 16)));
            if (!fs::exists(fs::symlink_status(candidate, ec)))
                copied = candidate;
        }
        // A folder copy with its inside unchanged, links kept as links.
        if (!copied.empty()) {
            fs::copy(source, copied, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
            if (!ec)
                fs::rename(copied, nativePath(m_anewFilePath2), ec);
            copiedHere = !ec;
            if (ec)
                fs::remove_all(copied, ec);
        }
    }

    // A fresh copy's creation time is the copying time; its modification time is set to the
    // same moment, which the launcher reads where the file system keeps no creation time.
    setFileModificationTime(m_anewFilePath2, QDateTime::currentDateTimeUtc());

    // The entry a desktop opens with a double click; only beside a copy of our own.
    if (copiedHere)
        writeDesktopEntry(m_anewFilePath2);
}

QString FinishingShortcuts::quotedExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        if (c == u'%')
            quoted += u'%'; // a field code otherwise
    }
    return quoted + u'"';
}

namespace {
// The whole Exec value that starts a program.
QString execValue(const QString& program)
{
    // GLib, which reads the entry for GNOME and most file managers, refuses an entry whose
    // program it cannot find, and looks for it before turning "%%" back into "%"; a program
    // named first would not be found when its path holds a percent sign. The shell is named
    // first instead, and runs the program given as its one argument, whatever that holds
    // (a wrapper such as env would read a path with "=" in it as a setting).
    return QStringLiteral("/bin/sh -c ") + FinishingShortcuts::quotedExecArgument(QStringLiteral("exec \"$0\""))
        + u' ' + FinishingShortcuts::quotedExecArgument(program);
}
} // namespace

QByteArray FinishingShortcuts::desktopEntry(const QString& copyPath)
{
    QString name = copyPath.mid(copyPath.lastIndexOf(u'/') + 1);
    if (name.endsWith(QLatin1String(".app")))
        name.chop(4);
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Version=1.0\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "Icon=%3\n"
                                        "Terminal=false\n"
                                        "StartupNotify=false\n")
                             .arg(entryValue(name), entryValue(execValue(copyPath + kLauncherInBundle)),
                                  entryValue(copyPath + kIconInBundle));
    return text.toUtf8();
}

void FinishingShortcuts::writeDesktopEntry(const QString& copyPath) const
{
    const QString entry = desktopEntryPath();
    // Made anew on every run: replaced atomically, without waiting for the disk.
    if (!replaceFile(entry, desktopEntry(copyPath), FileSync::Rewritable))
        return;
    // Desktops run only entries that are executable (and, on GNOME, trusted).
    std::error_code ec;
    fs::permissions(nativePath(entry),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                        | fs::perms::others_exec,
                    fs::perm_options::replace, ec);
    if (trustMarker())
        trustMarker()(entry);
    else
        markTrustedWithGio(entry);
}

// ---- the portal property list -----------------------------------------------------------

void FinishingShortcuts::deletePlistForShortcut()
{
    // The placeholder list stays: making it again replaces it anyway.
    if (m_portal.access != 1)
        return;
    std::error_code ec;
    fs::remove(nativePath(portalPlistPath()), ec);
}

void FinishingShortcuts::createPlistForShortcut()
{
    const QString folder = Paths::portalInfoFolder();
    std::error_code ec;
    if (!fs::is_directory(nativePath(folder), ec))
        fs::create_directories(nativePath(folder), ec);
    if (itemExists(portalPlistPath()))
        deletePlistForShortcut();
    const PropertyList info = PropertyList::dictionary({{QStringLiteral("deviceNumber"), PropertyList::string(m_portal.number)},
                                                        {QStringLiteral("language"), PropertyList::string(m_portal.language)},
                                                        {QStringLiteral("server"), PropertyList::string(m_portal.server)}});
    // Written as a new file (a temporary file that replaces the target); made anew on every
    // run, so without waiting for the disk. The browser's bookmarks, the user's own, wait.
    info.writeFile(portalPlistPath(), FileSync::Rewritable);
}

// ---- the bookmark -----------------------------------------------------------------------

PropertyList FinishingShortcuts::bookmarkLeaf() const
{
    const bool access = m_portal.access == 1;
    const QString url = access ? formatString(QStringLiteral("https://%@/device#%@?lang=%@"), m_portal.server, m_portal.number,
                                              m_portal.language)
                               : m_portal.server;
    const QString uuid = access ? formatString(QStringLiteral("ZARVO540-AAAA-AAAA-AAAA-%@AAAA"), m_portal.number)
                                : QStringLiteral("ZARVO540-AAAA-AAAA-AAAA-AAAAAAAAAAAA");
    const QString title = access ? formatString(QStringLiteral("HVQ-540L(%@)"), m_portal.number) : QStringLiteral("HVQ-540L");
    return PropertyList::dictionary(
        {{QStringLiteral("URLString"), PropertyList::string(url)},
         {QStringLiteral("WebBookmarkType"), PropertyList::string(QStringLiteral("WebBookmarkTypeLeaf"))},
         {QStringLiteral("WebBookmarkUUID"), PropertyList::string(uuid)},
         {QStringLiteral("URIDictionary"), PropertyList::dictionary({{QStringLiteral("title"), PropertyList::string(title)}})}});
}

bool FinishingShortcuts::readBookmarkBar(PropertyList& root, PropertyList::Array*& bar) const
{
    std::optional<PropertyList> read = PropertyList::fromFile(Paths::safariBookmarks());
    if (!read || !read->isDictionary())
        return false;
    root = std::move(*read);
    PropertyList* children = root.value(QStringLiteral("Children"));
    PropertyList::Array* top = children ? children->asArray() : nullptr;
    if (!top || top->size() < 2 || !(*top)[1].isDictionary())
        return false;
    PropertyList* barList = (*top)[1].value(QStringLiteral("Children"));
    bar = barList ? barList->asArray() : nullptr;
    return bar != nullptr;
}

void FinishingShortcuts::createShortcutToSafariBookmarkBar()
{
    PropertyList root;
    PropertyList::Array* bar = nullptr;
    if (!readBookmarkBar(root, bar))
        return;
    bar->push_back(bookmarkLeaf());
    root.writeFile(Paths::safariBookmarks());
}

void FinishingShortcuts::deleteShortcutFromoSafariBookmarkBar()
{
    PropertyList root;
    PropertyList::Array* bar = nullptr;
    if (!readBookmarkBar(root, bar))
        return;
    const bool access = m_portal.access == 1;
    auto matches = [&](const PropertyList& item) {
        const PropertyList::Dictionary* entries = item.asDictionary();
        if (!entries)
            return false;
        for (const auto& [key, value] : *entries) {
            if (!value.isString())
                continue;
            const QString text = value.toString();
            if (text.contains(kLeafMark) && (!access || text.contains(m_portal.number)))
                return true;
        }
        return false;
    };
    std::optional<PropertyList> chosen;
    for (const PropertyList& item : *bar) {
        if (!matches(item))
            continue;
        chosen = item;
        if (access)
            break; // the first one with the number; without access the last one
    }
    // Nothing chosen: the browser's file is left as it is.
    if (!chosen)
        return;
    std::erase(*bar, *chosen);
    root.writeFile(Paths::safariBookmarks());
}
