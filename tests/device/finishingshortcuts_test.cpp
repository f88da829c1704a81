// The finishing shortcuts without the page: where the desktop copy, its desktop entry and the
// portal list land (the user's XDG folders, localized names included), what the entry says and
// that it starts the launcher, which pairs with the list written beside it; and the bookmark
// leaf and its removal rule.
#include "ShortcutsSandbox.h"
#include "RecordKit.h"
#include "Waits.h"

#include "device/FinishingShortcuts.h"
#include "platform/PortalSettings.h"
#include "platform/PropertyList.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The shortcuts renewed for a portal answer.
FinishingShortcuts renewed(const TMyzarvoInfo& info, const QString& language = QStringLiteral("EN"))
{
    FinishingShortcuts shortcuts;
    shortcuts.setPortal(FinishingShortcuts::decide(info, language));
    shortcuts.renew();
    return shortcuts;
}

// The keys of a desktop entry's main group, with the key file's escapes undone.
QHash<QString, QString> entryKeys(const QString& path)
{
    QHash<QString, QString> keys;
    const QStringList lines = fileText(path).split(u'\n');
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        QString value;
        const QString raw = line.mid(eq + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw.at(i) != u'\\' || i + 1 == raw.size()) {
                value += raw.at(i);
                continue;
            }
            const QChar next = raw.at(++i);
            value += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next == u'r' ? QChar(u'\r') : next;
        }
        keys.insert(line.left(eq), value);
    }
    return keys;
}

// An Exec value split into its arguments as a desktop launches it: double-quoted arguments
// with backslash escapes, "%%" for a percent sign.
QStringList execArguments(const QString& exec)
{
    QStringList args;
    QString current;
    bool inQuotes = false;
    bool started = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes && c == u'\\' && i + 1 < exec.size()) {
            current += exec.at(++i);
        } else if (c == u'"') {
            inQuotes = !inQuotes;
            started = true;
        } else if (!inQuotes && c == u' ') {
            if (started)
                args << current;
            current.clear();
            started = false;
        } else if (c == u'%' && i + 1 < exec.size() && exec.at(i + 1) == u'%') {
            current += u'%';
            ++i;
            started = true;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        args << current;
    return args;
}

// desktop-file-validate's complaints about a file (empty: valid).
QString validationProblems(const QString& path)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        return QStringLiteral("desktop-file-validate is not installed (desktop-file-utils)");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(validator, {path});
    if (!p.waitForFinished(kHangMs))
        return QStringLiteral("desktop-file-validate did not finish");
    const QString out = QString::fromUtf8(p.readAll()).trimmed();
    return p.exitCode() == 0 && out.isEmpty() ? QString() : out + QStringLiteral(" (exit %1)").arg(p.exitCode());
}
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(bytes);
}

// The program GLib's own reader starts for a desktop entry ("gio launch", as a file manager
// opens it), as the started program noted it into `noted` (taken from NOTED); or what went wrong.
QString startedByGlib(const QString& entry, const QString& noted)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return QStringLiteral("gio is not installed (libglib2.0-bin)");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NOTED"), noted);
    p.setProcessEnvironment(env);
    p.start(gio, {QStringLiteral("launch"), entry});
    if (!p.waitForFinished(kHangMs))
        return QStringLiteral("gio launch did not finish");
    if (p.exitCode() != 0)
        return QStringLiteral("gio launch: ") + QString::fromUtf8(p.readAll()).trimmed();
    // The program runs detached from gio: wait for its note.
    waitUntil([&] { return QFileInfo(noted).size() > 0; });
    return QFileInfo::exists(noted) ? fileText(noted) : QStringLiteral("nothing was started");
}
} // namespace

// ---- folders, the desktop entry and the launcher ----------------------------------------

TEST(FinishingShortcuts, LandInTheUsersLocalizedDesktopAndDataFolders)
{
    Sandbox s(Sandbox::Folders::Localized);
    QDir().mkpath(s.path(QStringLiteral("Desktop"))); // an English-named folder is not the desktop
    const FinishingShortcuts shortcuts = renewed(withAccess(QStringLiteral("424242")), QStringLiteral("DE"));

    const QString copy = s.desktop(QStringLiteral("HVQ-540L(424242).app"));
    const QString entry = s.desktop(QStringLiteral("HVQ-540L(424242).desktop"));
    EXPECT_EQ(shortcuts.desktopCopyPath(), copy);
    EXPECT_EQ(shortcuts.desktopEntryPath(), entry);
    EXPECT_EQ(shortcuts.anewFilePath2(), copy);
    EXPECT_TRUE(QFileInfo(copy + QStringLiteral("/Contents/MacOS/HVQ480L")).isExecutable());
    EXPECT_TRUE(QDir(s.path(QStringLiteral("Desktop"))).isEmpty());
    EXPECT_EQ(shortcuts.portalPlistPath(), s.path(QStringLiteral("Daten/SetupWizard 540/myzarvoInfo(424242).plist")));
    EXPECT_TRUE(QFileInfo::exists(shortcuts.portalPlistPath()));
    EXPECT_FALSE(QFileInfo::exists(s.path(QStringLiteral("Library"))));
    EXPECT_FALSE(QFileInfo::exists(s.path(QStringLiteral(".local"))));

    // The entry: executable by all, marked trusted once, valid, running the copy's launcher.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(entry).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(s.trusted, QStringList{entry});
    EXPECT_EQ(validationProblems(entry), QString());
    const QHash<QString, QString> keys = entryKeys(entry);
    EXPECT_EQ(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(keys.value(QStringLiteral("Name")), QStringLiteral("HVQ-540L(424242)"));
    EXPECT_EQ(execArguments(keys.value(QStringLiteral("Exec"))),
              (QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exec \"$0\""),
                           copy + QStringLiteral("/Contents/MacOS/HVQ480L")}));
    EXPECT_EQ(keys.value(QStringLiteral("Icon")), copy + QStringLiteral("/Contents/Resources/HVQ480L.png"));

    // Without portal access the placeholder names.
    Sandbox none(Sandbox::Folders::Localized);
    const FinishingShortcuts placeholder = renewed(portalAnswer("0", "0", {}, {}, {}));
    EXPECT_TRUE(QFileInfo::exists(none.desktop(QStringLiteral("HVQ-540L.app"))));
    EXPECT_EQ(entryKeys(none.desktop(QStringLiteral("HVQ-540L.desktop"))).value(QStringLiteral("Name")), QStringLiteral("HVQ-540L"));
    EXPECT_TRUE(QFileInfo::exists(none.path(QStringLiteral("Daten/SetupWizard 540/myzarvoInfo(12345678).plist"))));
}

TEST(FinishingShortcuts, TheEntryStartsTheLauncherWhichOpensThePairedPortalPage)
{
    Sandbox s(Sandbox::Folders::Localized);
    // The real launcher in place of the sandbox's stand-in.
    const QString built = qEnvironmentVariable("WIZARD_RESOURCES") + QStringLiteral("/HVQ480L.app/Contents/MacOS/HVQ480L");
    ASSERT_TRUE(QFileInfo(built).isExecutable()) << qPrintable(built);
    const QString standIn = s.resources.filePath(QStringLiteral("HVQ480L.app/Contents/MacOS/HVQ480L"));
    ASSERT_TRUE(QFile::remove(standIn));
    ASSERT_TRUE(QFile::copy(built, standIn));
    renewed(withAccess(QStringLiteral("424242"), QStringLiteral("portal.example")), QStringLiteral("DE"));
    const QStringList args = execArguments(entryKeys(s.desktop(QStringLiteral("HVQ-540L(424242).desktop"))).value(QStringLiteral("Exec")));
    ASSERT_EQ(args.value(args.size() - 1), s.desktop(QStringLiteral("HVQ-540L(424242).app/Contents/MacOS/HVQ480L")));

    // Started as the desktop starts it: the same user's folders, nothing to open a browser with.
    const QString captured = s.path(QStringLiteral("opened.txt"));
    QProcessEnvironment env;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    env.insert(QStringLiteral("PATH"), s.path(QStringLiteral("no-programs")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HVQ480L_URL_CAPTURE_FILE"), captured);
    env.insert(QStringLiteral("WIZARD_SETTINGS_FILE"), s.path(QStringLiteral("settings.ini")));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    launcher.start(args.first(), args.mid(1));
    ASSERT_TRUE(launcher.waitForFinished(kHangMs));
    EXPECT_EQ(launcher.exitCode(), 0);
    EXPECT_EQ(fileText(captured), QStringLiteral("https://portal.example/device#424242?lang=DE\n"));
}

TEST(FinishingShortcuts, ExecArgumentsSurviveTheDesktopsQuoting)
{
    // Desktop folders as people name them, and copies named after portal numbers the recorder may
    // send (a percent sign beside an equals sign once kept the launcher from starting); each copy
    // gets a launcher that notes the path it was started as, and the entry written for it must
    // validate, load in GLib and start it.
    const char* const desktops[] = {
        "Desktop",
        "Mon bureau",
        "Mein Schreibtisch 100% $x",
        "a \"quoted\" $HOME `cmd` back\\slash 50%% %U %s ;|&<>*?#~'",
        "1%=2",
        "a=b",
        "%=",
        "it's \"=\" 5%",
    };
    const char* const copies[] = {"HVQ-540L(4 2\\x).app", "HVQ-540L(1%=2).app", "HVQ-540L(=$(x)`y`'\"\\).app"};
    QTemporaryDir dir;
    for (const char* desktop : desktops) {
        for (const char* copyName : copies) {
            SCOPED_TRACE(std::string(desktop) + " / " + copyName);
            const QString copy = dir.filePath(QString::fromUtf8(desktop) + u'/' + QString::fromUtf8(copyName));
            const QString launcher = copy + QStringLiteral("/Contents/MacOS/HVQ480L");
            const QString quoted = FinishingShortcuts::quotedExecArgument(launcher);
            EXPECT_TRUE(quoted.startsWith(u'"') && quoted.endsWith(u'"'));
            EXPECT_EQ(execArguments(quoted), QStringList{launcher});

            ASSERT_TRUE(QDir().mkpath(QFileInfo(launcher).path()));
            const QString noted = dir.filePath(QStringLiteral("started.txt"));
            QFile::remove(noted);
            writeFile(launcher, "#!/bin/sh\nprintf '%s' \"$0\" > \"$NOTED\"\n");
            QFile::setPermissions(launcher, QFile::permissions(launcher) | QFileDevice::ExeOwner);
            const QString entry = dir.filePath(QStringLiteral("entry.desktop"));
            writeFile(entry, FinishingShortcuts::desktopEntry(copy));
            EXPECT_EQ(validationProblems(entry), QString());
            const QHash<QString, QString> keys = entryKeys(entry);
            EXPECT_EQ(keys.value(QStringLiteral("Name")), QString::fromUtf8(copyName).chopped(4));
            EXPECT_EQ(execArguments(keys.value(QStringLiteral("Exec"))).constLast(), launcher);
            EXPECT_EQ(startedByGlib(entry, noted), launcher);
        }
    }
}

TEST(FinishingShortcuts, TheEntryComesAndGoesWithTheCopy)
{
    Sandbox s;
    FinishingShortcuts shortcuts = renewed(withAccess(QStringLiteral("31")));
    const QString entry = s.desktop(QStringLiteral("HVQ-540L(31).desktop"));
    ASSERT_TRUE(QFileInfo::exists(entry));

    // An entry edited since is replaced by a fresh one, marked again.
    {
        QFile f(entry);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Desktop Entry]\nType=Link\n");
    }
    shortcuts.renew();
    EXPECT_EQ(entryKeys(entry).value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(s.trusted.size(), 2);

    shortcuts.deleteAll();
    EXPECT_TRUE(QDir(s.desktopFolder).isEmpty());
    shortcuts.createAll();
    EXPECT_TRUE(QFileInfo::exists(entry));

    // No launcher among the resources: no copy and no entry that would run nothing.
    Sandbox bare;
    QDir(bare.resources.filePath(QStringLiteral("HVQ480L.app"))).removeRecursively();
    renewed(withAccess(QStringLiteral("5")));
    EXPECT_TRUE(QDir(bare.desktopFolder).isEmpty());
    EXPECT_TRUE(bare.trusted.isEmpty());
}

// ---- the bookmark -----------------------------------------------------------------------

TEST(FinishingShortcuts, BookmarkLeafCarriesTheNumberOrThePlaceholder)
{
    {
        Sandbox s;
        s.writeBookmarks(bookmarks({}));
        renewed(withAccess("424242", "portal.example"), QStringLiteral("DE"));
        EXPECT_EQ(barOf(s.bookmarksFile()),
                  (PropertyList::Array{leaf("ZARVO540-AAAA-AAAA-AAAA-424242AAAA", "https://portal.example/device#424242?lang=DE",
                                            "HVQ-540L(424242)")}));
    }
    Sandbox none;
    none.writeBookmarks(bookmarks({}));
    renewed(portalAnswer("1", "0", "424242", "portal.example", "http://nvr.local/"));
    EXPECT_EQ(barOf(none.bookmarksFile()),
              (PropertyList::Array{leaf("ZARVO540-AAAA-AAAA-AAAA-AAAAAAAAAAAA", "http://nvr.local/", "HVQ-540L")}));
}

TEST(FinishingShortcuts, WithoutAccessTheLastWizardLeafGoes)
{
    Sandbox s;
    const PropertyList first = leaf("ZARVO540-AAAA-AAAA-AAAA-A1AAAA", "https://p/device#A1?lang=EN", "HVQ-540L(A1)");
    const PropertyList second = leaf("ZARVO540-AAAA-AAAA-AAAA-B7AAAA", "https://p/device#B7?lang=EN", "HVQ-540L(B7)");
    const PropertyList foreign = leaf("1234", "https://example.org/", "Example");
    s.writeBookmarks(bookmarks({first, second, foreign}));
    renewed(portalAnswer("0", "0", {}, {}, "http://nvr.local/"));
    EXPECT_EQ(barOf(s.bookmarksFile()),
              (PropertyList::Array{first, foreign,
                                   leaf("ZARVO540-AAAA-AAAA-AAAA-AAAAAAAAAAAA", "http://nvr.local/", "HVQ-540L")}));
}

TEST(FinishingShortcuts, BookmarksOfAnotherShapeStayUntouched)
{
    struct Case {
        const char* name;
        QByteArray bytes; // empty: no file (as on Linux)
    };
    const PropertyList oneEntry = PropertyList::dictionary(
        {{"Children", PropertyList::array({PropertyList::dictionary({{"Children", PropertyList::array({})}})})}});
    const PropertyList noBarList = PropertyList::dictionary(
        {{"Children", PropertyList::array({PropertyList::dictionary(), PropertyList::dictionary({{"Title", PropertyList::string("x")}})})}});
    const PropertyList barNotDictionary =
        PropertyList::dictionary({{"Children", PropertyList::array({PropertyList::dictionary(), PropertyList::string("bar")})}});
    const Case cases[] = {
        {"missing", {}},
        {"garbage", "this is no property list"},
        {"array at the root", *PropertyList::array({PropertyList::string("x")}).toXml()},
        {"single root entry", *oneEntry.toXml()},
        {"bar without children", *noBarList.toXml()},
        {"bar no dictionary", *barNotDictionary.toXml()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox s;
        if (!c.bytes.isEmpty()) {
            QDir().mkpath(QFileInfo(s.bookmarksFile()).path());
            QFile f(s.bookmarksFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        renewed(withAccess("9"));
        EXPECT_EQ(fileBytes(s.bookmarksFile()), c.bytes);
        EXPECT_EQ(QFileInfo::exists(s.bookmarksFile()), !c.bytes.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(s.desktop(QStringLiteral("HVQ-540L(9).app"))));
        EXPECT_TRUE(QFileInfo::exists(s.portalList(QStringLiteral("9"))));
    }
}
