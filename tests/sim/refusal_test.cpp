// Outside the lab the simulator and the lab test programs refuse to start, before they open
// any socket.
#include "SimProcess.h"
#include "Waits.h"

#include <QProcess>
#include <gtest/gtest.h>

TEST(LabGuard, SimulatorRefusesToRunOutsideTheLab)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WIZARD_LAB"));
    p.setProcessEnvironment(env);
    p.start(SimProcess::executable(), {QStringLiteral("--json"), QStringLiteral("{}")});
    ASSERT_TRUE(p.waitForFinished(kHangMs));
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_TRUE(p.readAllStandardError().contains("refusing to run outside the network lab"));
}

TEST(LabGuard, AFakeMarkerOnTheHostIsNotEnough)
{
    if (qEnvironmentVariable("WIZARD_LAB") == QLatin1String("1"))
        GTEST_SKIP() << "already inside a lab";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WIZARD_LAB"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(SimProcess::executable(), {QStringLiteral("--json"), QStringLiteral("{}")});
    ASSERT_TRUE(p.waitForFinished(kHangMs));
    // On a machine whose only interface is loopback the marker would pass; every real machine
    // and CI has at least one other interface.
    const bool onlyLoopback = QProcess().execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("ls /sys/class/net | grep -qv '^lo$'")}) != 0;
    if (onlyLoopback)
        GTEST_SKIP() << "this machine has no interface but loopback";
    EXPECT_EQ(p.exitCode(), 3);
}
