// The Internet check against a silent name server, inside the network lab: the look-up of the
// host's name counts against the check's own deadline, so the check ends on time with "not
// available" however long the resolver would wait.
//
// The resolver's configuration is a file of the whole machine, so the check runs in a child
// process of this program with a mount namespace of its own, where /etc/resolv.conf is replaced
// by a file that names a lab address holding a socket that reads nothing and answers nothing.
#include "Lab.h"
#include "Waits.h"

#include "steps/InternetCheck.h"
#include "steps/SearchCamSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {
constexpr char kChildMarker[] = "WIZARD_SILENT_NAME_SERVER";
// The check's deadline here: far below the resolver's own wait (2 x 30 s), so that only the
// deadline can end the look-up, and short enough not to hold the suite up.
constexpr std::chrono::milliseconds kDeadline{3000};
// Longer than a busy machine lets the check overrun its deadline, and half the resolver's own
// wait: a look-up that waited for the resolver ends later.
constexpr std::chrono::milliseconds kResolverWaitBound{30000};
} // namespace

TEST(InternetCheckLab, ASilentNameServerDoesNotStretchTheDeadline)
{
    const QString nameServer = lab::deviceAddress(0, 7);
    if (qEnvironmentVariable(kChildMarker) == nameServer) {
        // The child: its resolver asks only the silent server, and would wait two minutes.
        QFile conf(QStringLiteral("/etc/resolv.conf"));
        ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
        ASSERT_TRUE(conf.readAll().contains(nameServer.toLatin1()));
        Settings::setOverride(kInternetCheckHost, QStringLiteral("www.example.com"));
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(InternetCheck::isInternetAvail(kDeadline));
        const qint64 elapsed = clock.elapsed();
        // The deadline ended it, not a quick failure of the look-up, nor the resolver's wait.
        EXPECT_GE(elapsed, kDeadline.count() - 500);
        EXPECT_LT(elapsed, kResolverWaitBound.count());
        Settings::clearOverrides();
        return;
    }

    // The silent server: a bound socket (so no port-unreachable answer comes back) never read.
    QUdpSocket silent;
    ASSERT_TRUE(silent.bind(QHostAddress(nameServer), 53)) << qPrintable(silent.errorString());
    QTemporaryFile conf;
    ASSERT_TRUE(conf.open());
    conf.write("nameserver " + nameServer.toLatin1() + "\noptions timeout:30 attempts:2\n");
    conf.flush();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMarker), nameServer);
    // The child runs this one case whichever shard of the program ctest runs here.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString filter = QStringLiteral("--gtest_filter=InternetCheckLab.ASilentNameServerDoesNotStretchTheDeadline");
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("--"),
                 QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount --bind \"$1\" /etc/resolv.conf && shift && exec \"$@\""), QStringLiteral("sh"),
                 conf.fileName(), QCoreApplication::applicationFilePath(), filter});
    ASSERT_TRUE(child.waitForStarted()) << qPrintable(child.errorString());
    ASSERT_TRUE(child.waitForFinished(kHangMs));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
    // The resolver did ask the silent server: the bound is not a look-up that failed at once.
    EXPECT_TRUE(silent.hasPendingDatagrams());
}
