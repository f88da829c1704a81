// The summary page against the simulated recorder: the cloud-portal query, the shortcuts made
// from its answer (in a temporary home folder), and the start of recording, checked in the
// simulator's log and state afterwards.
#include "StepSession.h"
#include "StepTestSupport.h"
#include "SummaryTestSupport.h"

#include "Lab.h"
#include "SimProcess.h"
#include "Waits.h"
#include "device/HttpRequest.h"
#include "device/CertificatePinStore.h"
#include "device/UtilMethod.h"
#include "platform/PortalSettings.h"
#include "shell/SummaryView.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
const QString kMac = QStringLiteral("00:11:22:33:44:55");
const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("Secret42");

// Runs the real page against a simulator process of its own for each test. The members are
// destroyed in reverse order, so the page goes first, while the box, the shell, the recorder data
// and the simulator still exist.
class SummaryLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pin store is one shared instance, so it is emptied before and after a test; a pin
        // kept from one simulator run would otherwise meet the next one.
        CertificatePinStore::instance().clear();
        SummaryView::setClientsFactory({}); // the page's own HTTPS client
        useTexts(QStringLiteral("DE"));
    }
    void TearDown() override
    {
        // The unique_ptr owns the page, so the box has to hand it back before the members are
        // destroyed. If start() stopped before making a page there is nothing to take.
        if (page)
            box.takeContentView();
        CertificatePinStore::instance().clear();
    }

    // Call this inside ASSERT_NO_FATAL_FAILURE: a failed ASSERT in here leaves just this function,
    // and the test would go on with a null page.
    void start(const QJsonObject& recorderExtras)
    {
        QJsonObject recorder{{"mac", kMac}, {"ip", recorderIp}, {"user", kUser}, {"password", kPassword}, {"generation", "1"}};
        // insert() replaces a value whose key is already there, so a test can override the basic
        // recorder fields as well as add to them.
        for (auto it = recorderExtras.begin(); it != recorderExtras.end(); ++it)
            recorder.insert(it.key(), it.value());
        sim = std::make_unique<SimProcess>(QJsonObject{{"recorders", QJsonArray{recorder}}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
        UtilMethod::StringToIp(recorderIp, dev.devIp());
        UtilMethod::StringToMac(kMac, dev.devMac());
        // The port is stored low byte first: 443 = 1 * 256 + 187, so byte 0 is 187 and byte 1 is
        // 1.
        dev.devPort()[0] = 443 % 256;
        dev.devPort()[1] = 443 / 256;

        page = std::make_unique<SummaryView>();
        page->setSummaryInfo(summaryFromList({kPassword}));
        box.resize(page->size());
        shell.listenTo(*page);
        box.setContentView(page.get());
        // The device comes last, when the list, the listener and the box are in place; the portal
        // query is already under way when start() returns.
        page->setDevice(&testSession(dev, kUser, kPassword));
    }

    QJsonObject recorderState() { return sim->httpsState(kMac); }
    // The page still has a request to the recorder under way (the portal query, or the start of
    // recording that follows its answer); a request that has ended goes on the next turn.
    bool exchanging() const { return !page->findChildren<HttpRequestBase*>().isEmpty(); }
    // Turns the simulator's HTTPS log into lines such as "/config/myzarvoportal authorized". An
    // entry without the flag reads as refused.
    QStringList requests()
    {
        QStringList out;
        for (const QJsonValue& v : sim->command({"https", "log", kMac}).toArray()) {
            const QJsonObject o = v.toObject();
            out << QStringLiteral("%1 %2").arg(o.value("target").toString(),
                                               o.value("authorized").toBool() ? QStringLiteral("authorized")
                                                                              : QStringLiteral("refused"));
        }
        return out;
    }
    QString desktop(const QString& name) const { return sandbox.desktop(name); }
    QString portalList(const QString& number) const { return sandbox.portalList(number); }

    Sandbox sandbox;
    QString recorderIp = lab::deviceAddress(0, 0);
    std::unique_ptr<SimProcess> sim;
    Shell shell;
    TZarvoReply dev;
    ContentBox box;
    std::unique_ptr<SummaryView> page;
};
} // namespace

TEST_F(SummaryLab, RecorderWithPortalAccessGetsItsShortcutsAndRecords)
{
    ASSERT_NO_FATAL_FAILURE(
        start({{"portal", QJsonObject{{"access", "1"}, {"status", "1"}, {"url", "portal.lab.example"}, {"number", "424242"}}}}));
    ASSERT_TRUE(waitUntil([&] { return recorderState().value("recording").toBool(); }, [&] { return !exchanging(); }));
    // Comparing the whole list also fixes the order, portal before recording, and rules out a
    // repeated or refused request.
    EXPECT_EQ(requests(), (QStringList{"/config/myzarvoportal authorized", "/config/manrecord?record=1 authorized"}));

    EXPECT_EQ(page->myZarvoAccess(), 1);
    EXPECT_TRUE(QFileInfo(desktop("HVQ-540L(424242).app/Contents/MacOS/HVQ480L")).isExecutable());
    const std::optional<PropertyList> list = PropertyList::fromFile(portalList("424242"));
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, PropertyList::dictionary({{"deviceNumber", PropertyList::string("424242")},
                                               {"language", PropertyList::string("DE")},
                                               {"server", PropertyList::string("portal.lab.example")}}));
    // The recorder can already be recording while its answer is still on the way to the page, so
    // the page's own copy needs a second wait.
    ASSERT_TRUE(waitUntil([&] { return page->myRecordingInfos().record.has_value(); }, [&] { return !exchanging(); }));
    EXPECT_EQ(page->myRecordingInfos().record, QStringLiteral("1"));
}

TEST_F(SummaryLab, RecorderWithoutAccessGetsThePlaceholderShortcuts)
{
    ASSERT_NO_FATAL_FAILURE(start({{"portal", QJsonObject{{"access", "0"}, {"status", "0"}, {"localhyperlink", "http://nvr.local:8080/"}}}}));
    ASSERT_TRUE(waitUntil([&] { return recorderState().value("recording").toBool(); }, [&] { return !exchanging(); }));
    EXPECT_EQ(page->myZarvoAccess(), 0);
    EXPECT_TRUE(QFileInfo::exists(desktop("HVQ-540L.app")));
    const std::optional<PropertyList> list = PropertyList::fromFile(portalList("12345678"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->value("server")->toString(), QStringLiteral("http://nvr.local:8080/"));
    // The placeholder list says EN although the page runs in German; with access, as in the test
    // above, it says DE.
    EXPECT_EQ(list->value("language")->toString(), QStringLiteral("EN"));
}

TEST_F(SummaryLab, UnreachableRecorderLeavesNoShortcutAndFinishStillWorks)
{
    ASSERT_NO_FATAL_FAILURE(start({{"https", false}}));
    // The refused connection ends the query: nothing follows it.
    ASSERT_TRUE(exchanging());
    ASSERT_TRUE(waitUntil([&] { return !exchanging(); }));
    // A follow-up request would need a turn of the event loop to appear, so the loop runs a little
    // longer before the second check.
    QTest::qWait(100); // nothing more is asked
    EXPECT_FALSE(exchanging());
    EXPECT_FALSE(page->portalDecided());
    EXPECT_TRUE(QDir(sandbox.desktopFolder).isEmpty());
    // Without an answer not even the folder for the portal lists is made.
    EXPECT_FALSE(QFileInfo::exists(sandbox.dataFolder + QStringLiteral("/SetupWizard 540")));
    EXPECT_FALSE(recorderState().value("recording").toBool());
    QTest::mouseClick(named<QPushButton>(page, "btFinish"), Qt::LeftButton);
    EXPECT_EQ(shell.finished, 1);
}
