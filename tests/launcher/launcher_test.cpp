// The portal shortcut launcher: pairing by creation time, the address it opens, and the
// program itself run in a home folder of its own. No test ever reaches a browser: in-process
// runs capture the address through the URL opener, the program's runs through its capture file
// (and with a PATH that holds no program to open anything with).
#include "AppDelegate.h"
#include "FileKit.h"
#include "Waits.h"
#include "platform/PortalSettings.h"
#include "platform/PropertyList.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

// These let gtest print Qt strings in its failure messages. They stay outside the anonymous
// namespace because gtest finds PrintTo by argument-dependent lookup, which searches the global
// namespace, where QString lives.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

namespace {
// The birth time of the bundle in most cases; lists are placed by their offset in seconds from it.
// Being fixed, it lets the log test spell out exact times.
const QDateTime kBundleBorn = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
// The page expected when no usable list is found. Its host is the one SetUp puts into
// kPortalDefaultHost, so the two must change together.
const QString kEntrance = QStringLiteral("https://entrance.example/entrance");

// Builds a complete list, with all three entries as text. Cases that need an entry missing or of
// another type build their own dictionary.
PropertyList portalInfo(const QString& number, const QString& language, const QString& server)
{
    return PropertyList::dictionary({{QStringLiteral("deviceNumber"), PropertyList::string(number)},
                                     {QStringLiteral("language"), PropertyList::string(language)},
                                     {QStringLiteral("server"), PropertyList::string(server)}});
}

// A home folder of its own for each test, with the folder of the portal lists.
class Launcher : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Kept before the next line overwrites it, so that TearDown can put it back.
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // The XDG folders are the defaults under that home.
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        // Asked only after HOME and the XDG variables are set, because the folder is worked out
        // from them.
        folder = AppDelegate::portalInfoFolder();
        // Stops the test before anything is written if the folder is not inside the temporary
        // home. It also fixes the closing slash, on which every `folder + name` below relies.
        ASSERT_EQ(folder, home.path() + QStringLiteral("/.local/share/SetupWizard 540/"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // This bundle is never made on disk; the launcher needs only its path and the creation
        // time entered in `times`.
        bundle = home.path() + QStringLiteral("/Desktop/HVQ-540L(100123).app");
        times.insert(bundle, kBundleBorn);
        Settings::setOverride(kPortalDefaultHost, QStringLiteral("entrance.example"));
        // The opener captures this fixture, so TearDown must take it out before the fixture is
        // destroyed.
        UrlOpener::setOpener([this](const QUrl& url) {
            // Fully encoded, so that the tests compare the address in the form in which it would
            // be sent.
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    void TearDown() override
    {
        UrlOpener::setOpener({});
        Settings::clearOverrides();
        qputenv("HOME", m_oldHome);
    }

public:
    // Writes a list (or raw bytes) into the portal folder, born `offset` seconds from the bundle.
    void addList(const QString& name, double offset, const PropertyList& list)
    {
        ASSERT_TRUE(list.writeXmlFile(folder + name));
        // The birth time exists only in `times`, under the same full path the launcher will ask
        // for; the file itself keeps its real one. The offset is turned into milliseconds, so
        // 150.5 becomes 150500 and cases close to the limit stay distinct.
        times.insert(folder + name, kBundleBorn.addMSecs(qint64(offset * 1000)));
    }
    void addFile(const QString& name, double offset, const QByteArray& bytes)
    {
        // For content that writeXmlFile cannot produce, such as a cut-off or empty list. The bytes
        // reach the disk when `f` is closed at the end of the function, before a test calls run().
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        times.insert(folder + name, kBundleBorn.addMSecs(qint64(offset * 1000)));
    }

    // One run of the launcher as the desktop copy at `bundle`.
    void run()
    {
        // A new delegate for each run, so no pairing carries over from the one before. `opened`
        // and `log` do carry over: they grow until a test clears them.
        AppDelegate delegate;
        delegate.setRedirectsLog(false);
        delegate.setLogSink([this](const QString& line) { log << line; });
        // The tail must be the one bundlePath() cuts off; only then does the delegate arrive at
        // `bundle` again and find its time in the map.
        delegate.setExecutablePath(bundle + QStringLiteral("/Contents/MacOS/HVQ480L"));
        // Stands in for the file system, so a test can choose any birth time. A path missing from
        // the map answers nullopt, which is how a case makes a time unreadable.
        delegate.setCreationTimes([this](const QString& path) -> std::optional<QDateTime> {
            auto it = times.constFind(path);
            if (it == times.constEnd())
                return std::nullopt;
            return *it;
        });
        // Connected before the launch, because the spy counts only signals sent after it was made.
        QSignalSpy terminated(&delegate, &AppDelegate::terminate);
        delegate.applicationDidFinishLaunching();
        // The launcher must ask to end exactly once, whatever it found, and must do so before
        // applicationDidFinishLaunching() returns, since no event loop runs here.
        EXPECT_EQ(terminated.count(), 1);
        // Copied out because the delegate ends with this function. Both values are overwritten by
        // the next run.
        paired = delegate.newFilePath();
        address = delegate.zarvoPath();
    }

    // The members are public because the case lambdas further down work on a `Launcher&`, through
    // which a test class derived from the fixture could not reach protected ones.
    QTemporaryDir home;
    QString folder;
    QString bundle;
    // Creation times by full path, as the launcher will see them.
    QHash<QString, QDateTime> times;
    QStringList opened;
    QStringList log;
    // The list the last run paired with; empty if there was none.
    QString paired;
    QString address;

private:
    QByteArray m_oldHome;
};
} // namespace

TEST_F(Launcher, PairsOnlyWithAListBornLessThan150SecondsFromTheBundle)
{
    // The distance counts in both directions and the limit itself is outside: 149.999 seconds
    // before or after the bundle pairs, exactly 150 does not.
    const struct {
        double offset; // list's creation time minus the bundle's, seconds
        bool pairs;
    } cases[] = {
        {0, true},     {-149, true},     {149, true},      {-149.999, true}, {149.999, true},
        {-150, false}, {150, false},     {-150.001, false}, {150.5, false},  {-86400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // Removes the folder along with its content, so it has to be made again before the next
        // list can be written.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        opened.clear();
        addList(QStringLiteral("myzarvoInfo(100123).plist"), c.offset,
                portalInfo(QStringLiteral("100123"), QStringLiteral("DE"), QStringLiteral("portal.example")));
        run();
        if (c.pairs) {
            // The address takes its host from `server`, the part after # from `deviceNumber` and
            // the lang value from `language`.
            EXPECT_EQ(paired, folder + QStringLiteral("myzarvoInfo(100123).plist"));
            EXPECT_EQ(opened, QStringList{QStringLiteral("https://portal.example/device#100123?lang=DE")});
        } else {
            EXPECT_TRUE(paired.isEmpty());
            EXPECT_EQ(opened, QStringList{kEntrance});
        }
    }
}

TEST_F(Launcher, EachDesktopCopyOpensThePageOfItsOwnRecorder)
{
    // Three recorders set up one after the other, and a recorder without cloud access.
    addList(QStringLiteral("myzarvoInfo(100001).plist"), -4000,
            portalInfo(QStringLiteral("100001"), QStringLiteral("EN"), QStringLiteral("portal.example")));
    // Born 3 seconds after the first bundle, so this is the list it must pair with, although the
    // bundle's name carries 100123. The time decides, not the number in the name.
    addList(QStringLiteral("myzarvoInfo(100002).plist"), 3,
            portalInfo(QStringLiteral("100002"), QStringLiteral("FR"), QStringLiteral("portal.example")));
    addList(QStringLiteral("myzarvoInfo(100003).plist"), 3600,
            portalInfo(QStringLiteral("100003"), QStringLiteral("IT"), QStringLiteral("eu.portal.example")));
    // The server is a whole local address, which must be opened as it stands, without number or
    // language added.
    addList(QStringLiteral("myzarvoInfo(12345678).plist"), 7200 + 2,
            portalInfo(QStringLiteral("12345678"), QStringLiteral("EN"), QStringLiteral("http://10.0.0.9/local/index.html")));
    const QString other = home.path() + QStringLiteral("/Desktop/HVQ-540L.app");
    times.insert(other, kBundleBorn.addSecs(7200));

    // Describes the whole home folder, hidden entries included, as one line per entry: path, hash
    // of the content and time of last change. Comparing two such lists shows a file added,
    // removed, rewritten or merely touched.
    auto snapshot = [&] {
        QStringList entries;
        QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray content = fileBytes(path);
            entries << path + QLatin1Char(' ') + QString::number(qHash(content))
                    + QLatin1Char(' ') + QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
        }
        // The iterator promises no order, so the lines are sorted to make two snapshots
        // comparable.
        entries.sort();
        return entries;
    };
    // Taken after the last list is written and before the first run, so that any difference at the
    // end comes from the launcher.
    const QStringList before = snapshot();

    run();
    EXPECT_EQ(paired, folder + QStringLiteral("myzarvoInfo(100002).plist"));
    bundle = home.path() + QStringLiteral("/Desktop/HVQ-540L(100003).app");
    // Born 3480 seconds after the first bundle, 120 before the list of 100003 at 3600: within the
    // limit for that one and far from the others.
    times.insert(bundle, kBundleBorn.addSecs(3600 - 120));
    run();
    // A bundle without a number in its name. It was born at 7200 and pairs with the list at 7202.
    bundle = other;
    run();
    EXPECT_EQ(paired, folder + QStringLiteral("myzarvoInfo(12345678).plist"));
    // `opened` is not cleared between the runs, so it holds one address for each, in the order of
    // the runs.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://portal.example/device#100002?lang=FR"),
                                   QStringLiteral("https://eu.portal.example/device#100003?lang=IT"),
                                   QStringLiteral("http://10.0.0.9/local/index.html")}));

    // Nothing was changed, added or removed.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Launcher, ExaminesEveryEntryWhoseNameBeginsWithThePrefixInAnyCase)
{
    // The shortest name accepted here is "MyZarvoInf", without the final o, and the extension does
    // not matter. Anything before the prefix, even a dot, rules the name out.
    const struct {
        const char* name;
        bool candidate;
    } cases[] = {
        {"myzarvoInfo(100123).plist", true},
        {"MYZARVOINFO(100123).txt", true},
        {"MyZarvoInf", true},
        {"myzarvoinfooo", true},
        {"myzarvoIn.plist", false},
        {"old myzarvoInfo(100123).plist", false},
        {".myzarvoInfo(100123).plist", false},
        {"zarvoInfo(100123).plist", false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        opened.clear();
        // One second from the bundle in every case, so only the name can decide whether the list
        // pairs.
        addList(name, 1, portalInfo(QStringLiteral("7"), QStringLiteral("EN"), QStringLiteral("portal.example")));
        run();
        EXPECT_EQ(paired, c.candidate ? folder + name : QString());
        EXPECT_EQ(opened, QStringList{c.candidate ? QStringLiteral("https://portal.example/device#7?lang=EN") : kEntrance});
    }
}

TEST_F(Launcher, OpensOnlyAWebAddressFromWhatTheListHolds)
{
    const PropertyList noLanguage = PropertyList::dictionary(
        {{QStringLiteral("deviceNumber"), PropertyList::string(QStringLiteral("5"))},
         {QStringLiteral("server"), PropertyList::string(QStringLiteral("portal.example"))}});
    const PropertyList numberNotText = PropertyList::dictionary(
        {{QStringLiteral("deviceNumber"), PropertyList::integer(5)},
         {QStringLiteral("language"), PropertyList::string(QStringLiteral("EN"))},
         {QStringLiteral("server"), PropertyList::string(QStringLiteral("portal.example"))}});
    // Two kinds of failure are kept apart. A complete list whose server gives no web address opens
    // nothing at all, while a list that is unreadable, or lacks a text entry it needs, leads to
    // the entrance page. The search for "local" heeds case: "NVR.LOCAL" is treated as a portal
    // host, and the URL shows it in small letters, whereas "localhost" counts as a local link and
    // fails for having no web scheme.
    const struct {
        const char* what;
        std::optional<PropertyList> list; // nothing: the bytes below
        QByteArray bytes;
        QString opens; // empty: nothing opened
    } cases[] = {
        {"portal host", portalInfo("5", "NL_BE", "portal.example:8443"), {},
         QStringLiteral("https://portal.example:8443/device#5?lang=NL_BE")},
        {"local link, as it stands", portalInfo("12345678", "EN", "https://nvr-local.example:8080/p?a=1#x"), {},
         QStringLiteral("https://nvr-local.example:8080/p?a=1#x")},
        {"'LOCAL' is no local link", portalInfo("5", "EN", "NVR.LOCAL"), {},
         QStringLiteral("https://nvr.local/device#5?lang=EN")},
        {"local link that is no web address", portalInfo("5", "EN", "file:///home/local/run.desktop"), {}, QString()},
        {"local text that is no address", portalInfo("5", "EN", "localhost"), {}, QString()},
        {"host that forms no address", portalInfo("5", "EN", "portal example"), {}, QString()},
        {"no language", noLanguage, {}, kEntrance},
        {"device number not a text", numberNotText, {}, kEntrance},
        {"not a dictionary", PropertyList::array({PropertyList::string(QStringLiteral("portal.example"))}), {}, kEntrance},
        {"garbage", std::nullopt, QByteArray("<?xml version=\"1.0\"?><plist><dict><key>server"), kEntrance},
        {"empty file", std::nullopt, QByteArray(), kEntrance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        // Each case writes over the same file, so the folder need not be emptied between them.
        const QString name = QStringLiteral("myzarvoInfo(5).plist");
        if (c.list)
            addList(name, -10, *c.list);
        else
            addFile(name, -10, c.bytes);
        run();
        // Pairing goes by name and time alone, so even a garbage or empty file is paired; its
        // content only affects what is opened.
        EXPECT_EQ(paired, folder + name);
        // An empty `opens` means that no call was made, which is an empty list and not a list
        // holding one empty address.
        EXPECT_EQ(opened, c.opens.isEmpty() ? QStringList{} : QStringList{c.opens});
    }
}

TEST_F(Launcher, OpensTheEntrancePageWhenNothingUsablePairs)
{
    // Each function gets the fixture after it was put back to an empty folder and a bundle with a
    // known time, and spoils one thing.
    const struct {
        const char* what;
        std::function<void(Launcher&)> setUp;
    } cases[] = {
        {"no folder", [](Launcher& t) { QDir(t.folder).removeRecursively(); }},
        {"empty folder", [](Launcher&) {}},
        {"bundle's creation time unreadable",
         [](Launcher& t) {
             // The list is born in the same second as the bundle would be, so only the missing
             // bundle time can prevent the pairing.
             t.times.remove(t.bundle);
             t.addList(QStringLiteral("myzarvoInfo(1).plist"), 0, portalInfo("1", "EN", "portal.example"));
         }},
        {"list's creation time unreadable, bundle born at the epoch",
         [](Launcher& t) {
             // If an unreadable time were taken as 0, the list would seem born in the same instant
             // as this bundle and would pair. It must not.
             t.times.insert(t.bundle, QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
             t.addList(QStringLiteral("myzarvoInfo(1).plist"), 0, portalInfo("1", "EN", "portal.example"));
             // addList enters a time by itself, so it has to be taken out afterwards.
             t.times.remove(t.folder + QStringLiteral("myzarvoInfo(1).plist"));
         }},
        {"a folder of the list's name",
         [](Launcher& t) {
             // A folder with a matching name and the bundle's own birth time: it holds no list to
             // read, so the entrance page must open.
             QDir().mkpath(t.folder + QStringLiteral("myzarvoInfo(1).plist"));
             t.times.insert(t.folder + QStringLiteral("myzarvoInfo(1).plist"), kBundleBorn);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        times.clear();
        // Entered anew because earlier cases removed or changed the bundle's time.
        times.insert(bundle, kBundleBorn);
        opened.clear();
        c.setUp(*this);
        run();
        EXPECT_EQ(opened, QStringList{kEntrance});
        // The delegate must report the same address that it opened.
        EXPECT_EQ(address, kEntrance);
    }
}

TEST_F(Launcher, LogsWhatItExaminedAndWhatItFound)
{
    // Sixty seconds after the bundle, which gives the 1800000060 expected below beside the
    // bundle's 1800000000.
    addList(QStringLiteral("myzarvoInfo(100123).plist"), 60,
            portalInfo(QStringLiteral("100123"), QStringLiteral("EN"), QStringLiteral("portal.example")));
    run();
    const QString list = folder + QStringLiteral("myzarvoInfo(100123).plist");
    // The whole log is compared, so an extra, missing or reordered line fails. "{0, 11}" is the
    // place of the match in the file name: it starts at 0 and covers the eleven letters of
    // "myzarvoInfo". newFilePath is expected twice, once before the times are logged and once
    // after.
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("documentDir=") + folder,
                       QStringLiteral("myzarvoInfo(100123).plist"),
                       QStringLiteral("{0, 11}"),
                       QStringLiteral("newFilePath=") + list,
                       QStringLiteral("myZarvoFileCreationDate=2027-01-15 08:01:00 +0000"),
                       QStringLiteral("fileCreationTime=1800000060.000000"),
                       QStringLiteral("path=") + bundle,
                       QStringLiteral("myZarvoappCreationDate=2027-01-15 08:00:00 +0000"),
                       QStringLiteral("_appCreationDate=1800000000.000000"),
                       QStringLiteral("newFilePath=") + list,
                       QStringLiteral("zarvoPath=https://portal.example/device#100123?lang=EN"),
                   }));
}

TEST(LauncherBundle, IsTheExecutablePathCutBeforeItsTail)
{
    // The cut is made at the first tail, so a path that contains it twice gives "/a/x.app".
    // Without the tail, or with it in other letter case, the path comes back whole.
    const struct {
        const char* executable;
        const char* bundle;
    } cases[] = {
        {"/home/u/Desktop/HVQ-540L(1).app/Contents/MacOS/HVQ480L", "/home/u/Desktop/HVQ-540L(1).app"},
        {"/a/x.app/Contents/MacOS/HVQ480L/b.app/Contents/MacOS/HVQ480L", "/a/x.app"},
        {"/usr/local/bin/HVQ480L", "/usr/local/bin/HVQ480L"},
        {"/a/x.app/contents/macos/HVQ480L", "/a/x.app/contents/macos/HVQ480L"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppDelegate::bundlePath(QString::fromLatin1(c.executable)), QString::fromLatin1(c.bundle)) << c.executable;
}

// The program itself, copied to a desktop the way the wizard leaves it.
class LauncherProgram : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // WIZARD_RESOURCES must name the folder that holds the built HVQ480L.app; without it the
        // check below fails and prints the path it tried.
        const QString built = qEnvironmentVariable("WIZARD_RESOURCES") + QStringLiteral("/HVQ480L.app");
        ASSERT_TRUE(QFileInfo(built + QStringLiteral("/Contents/MacOS/HVQ480L")).isExecutable()) << built.toStdString();
        copy = home.path() + QStringLiteral("/Desktop/HVQ-540L(100123).app");
        ASSERT_TRUE(QDir().mkpath(copy + QStringLiteral("/Contents/MacOS")));
        // QFile::copy makes no folders, hence the mkpath before it. It carries the permissions
        // over, so the copy can be run.
        ASSERT_TRUE(QFile::copy(built + QStringLiteral("/Contents/MacOS/HVQ480L"), copy + QStringLiteral("/Contents/MacOS/HVQ480L")));
        ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/.local/share/SetupWizard 540")));
        // Stays empty: as the only folder in PATH it leaves the program nothing to open an address
        // with.
        ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/empty-path")));
        // No creation times are supplied here, so the program reads the real ones. The copy and
        // this list are made moments apart, well inside the 150 seconds.
        ASSERT_TRUE(portalInfo(QStringLiteral("100123"), QStringLiteral("DE"), QStringLiteral("portal.example"))
                        .writeXmlFile(home.path() + QStringLiteral("/.local/share/SetupWizard 540/myzarvoInfo(100123).plist")));
    }

    // Runs the desktop copy; answers its exit code.
    int start()
    {
        // Starts empty, so the program gets only what is inserted here and none of the tester's
        // own XDG or desktop settings.
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("PATH"), home.path() + QStringLiteral("/empty-path"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The program writes the addresses to this file instead of opening them, one to a line.
        env.insert(QStringLiteral("HVQ480L_URL_CAPTURE_FILE"), captured());
        env.insert(QStringLiteral("WIZARD_SETTINGS_FILE"), home.path() + QStringLiteral("/settings.ini"));
        // In a build with AddressSanitizer, a leak report at exit would change the exit code that
        // the tests compare with 0.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(copy + QStringLiteral("/Contents/MacOS/HVQ480L"), {});
        // Also false if the program could not be started, so that case ends in -1 as well.
        if (!p.waitForFinished(kHangMs)) {
            p.kill();
            // Waits until the killed program is really gone before the QProcess object is
            // destroyed.
            p.waitForFinished();
            return -1;
        }
        // After a crash the exit code means nothing, so a crash is reported as -1 and cannot pass
        // for 0.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString captured() const { return home.path() + QStringLiteral("/opened.txt"); }
    // SetUp does not make the Documents folder; a test that wants a log must create it first.
    QString logFile() const { return home.path() + QStringLiteral("/Documents/setupwizarderror.txt"); }
    static QString read(const QString& path) { return fileText(path); }

    QTemporaryDir home;
    QString copy;
};

TEST_F(LauncherProgram, OpensThePageOfTheListWrittenWithItAndAppendsToItsLog)
{
    // Without a Documents folder the log stays where it was and the page still opens.
    EXPECT_EQ(start(), 0);
    // The address comes from the list that SetUp wrote, so the real creation times did pair.
    EXPECT_EQ(read(captured()), QStringLiteral("https://portal.example/device#100123?lang=DE\n"));
    EXPECT_FALSE(QFileInfo::exists(logFile()));

    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/Documents")));
    {
        // The inner block closes the file, so its line is on disk before the program appends to
        // it.
        QFile earlier(logFile());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\n");
    }
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(start(), 0);
    const QString log = read(logFile());
    EXPECT_TRUE(log.startsWith(QStringLiteral("earlier run\n")));
    // Three runs so far but two log headers: the first run had no Documents folder and left no
    // log.
    EXPECT_EQ(log.count(QStringLiteral("documentDir=")), 2) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("zarvoPath=https://portal.example/device#100123?lang=DE")), 2);
    // The capture file counts all three runs, since the page opened even when there was no log.
    EXPECT_EQ(read(captured()).count(QLatin1Char('\n')), 3);
}

TEST_F(LauncherProgram, ItsLogIsReadableByItsOwnerOnly)
{
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/Documents")));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt reports the rights of the current user beside those of the owner. Masking the User bits
    // leaves owner, group and others, which is what `ownerOnly` describes.
    auto permissions = [&] { return QFile::permissions(logFile()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser); };
    // The usual mask, which leaves a file readable by all unless it is made private.
    const mode_t oldMask = ::umask(022);
    // The program inherits the mask. Under 022 a file created with mode 666 ends up as 644, so the
    // expected 600 can only come from the program itself. The old mask is put back right after the
    // run because it belongs to the whole test process.
    EXPECT_EQ(start(), 0);
    ::umask(oldMask);
    ASSERT_TRUE(QFileInfo::exists(logFile()));
    EXPECT_EQ(permissions(), ownerOnly);

    // An older log that others could read is made private.
    ASSERT_TRUE(QFile::setPermissions(logFile(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The file exists already, so no mask applies; the run has to take the group and other rights
    // away itself.
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(permissions(), ownerOnly);
}
