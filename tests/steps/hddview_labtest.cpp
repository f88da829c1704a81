// The disk step page against the simulated recorder over HTTPS: the storage-info loop, the
// check boxes, the confirmation, formatting with progress polls, a failing format and the
// no-disk path; afterwards the simulator's disks show what was formatted.
#include "StepSession.h"
#include "RecordKit.h"
#include "WidgetKit.h"
#include "StepNavigators.h"
#include "StepTestSupport.h"

#include "Lab.h"
#include "SimProcess.h"
#include "Waits.h"
#include "controls/tables/ItemCellView.h"
#include "device/CertificatePinStore.h"
#include "device/UtilMethod.h"
#include "controls/base/Localized.h"
#include "steps/SetupNavigation.h"
#include "steps/Setup_HddView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Each test runs a simulator process with one recorder, opens the disk page on it and works the
// page through its own widgets. start() takes the bays as JSON, the fixture then waits on what the
// page shows, and ModalLog answers dialogs through its play callback, which is set before the
// click that leads to one. Results are checked on both sides: HddNavigator logs where the page
// went, and the simulator reports the requests it got and the state of its disks.
const QString kHddRecorderMac = QStringLiteral("00:11:22:33:44:55");
// The ampersand, equals sign and space must be escaped in a URL query; sent raw, they would split
// the password or cut it short.
const QString kPassword = QStringLiteral("pw&1 =");

// An occupied bay as the simulator reports it. Only name and status vary: in these tests 6 is
// unformatted, 2 follows a format and 4 a failed one.
QJsonObject bay(const char* name, int status)
{
    return {{"deviceName", name}, {"model", "HVD-1000A"}, {"product", "HVD-1000A-7K01"}, {"type", "SATA"},
            {"capacityMB", 953869}, {"usedMB", 0}, {"status", status}, {"partitions", 1}, {"plug", 1}, {"ready", 1},
            {"fileSystem", ""}};
}

class HddLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pin store is a singleton, so a pin kept by an earlier test would still be there when
        // the next simulator starts.
        CertificatePinStore::instance().clear();
        Setup_HddView::setClientsFactory({}); // the page's own HTTPS client
        HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
    }
    void TearDown() override
    {
        // page is null when start() stopped before creating it. Otherwise the box must give the
        // page up first, because the unique_ptr owns and destroys it.
        if (page)
            box.takeContentView();
        page.reset();
        CertificatePinStore::instance().clear();
    }

    // A fatal assertion leaves only this function, so tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a null page.
    void start(const QJsonArray& disks, const QJsonObject& options = {})
    {
        QJsonObject httpsOptions{{"formatstep", "100"}}; // one poll per disk
        // insert() replaces a key that is already there, so a test's formatstep of 50 wins over
        // the default of 100.
        for (auto it = options.begin(); it != options.end(); ++it)
            httpsOptions.insert(it.key(), it.value());
        const QJsonObject recorder{{"mac", kHddRecorderMac},       {"ip", recorderIp},     {"user", "admin"},
                                   {"password", kPassword}, {"generation", "1"}, {"dataMatch", "1"},
                                   {"disks", disks},    {"httpsOptions", httpsOptions}};
        sim = std::make_unique<SimProcess>(QJsonObject{{"recorders", QJsonArray{recorder}}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
        UtilMethod::StringToIp(recorderIp, dev.devIp());
        UtilMethod::StringToMac(kHddRecorderMac, dev.devMac());

        page = std::make_unique<Setup_HddView>();
        enterWith(*page, &nav, testSession(dev, QStringLiteral("admin"), kPassword));
        box.resize(page->size());
        box.show();
        box.setContentView(page.get());
    }

    // Waits for the condition; an alert of a failed request ends the wait at once.
    bool waitFor(const std::function<bool()>& condition)
    {
        return waitUntil(condition, [&] { return modal.count("networkErrorAlert") > 0; });
    }
    // The row count alone is not enough: Next must also be enabled, or a click on it would do
    // nothing.
    bool tableShows(int rows)
    {
        return waitFor([&] {
            return page->informationView()->tableView()->rowCount() == rows && named<QWidget>(page, "btNext")->isEnabled();
        });
    }
    QString stateText(int row) const
    {
        return page->informationView()->cellAt(row, Setup_HddInformationView::ColumnState)->textField()->text();
    }
    QJsonArray simDisks() { return sim->httpsState(kHddRecorderMac).value("disks").toArray(); }
    QStringList requests(const QString& path) { return sim->httpsTargets(kHddRecorderMac, path); }

    QString recorderIp = lab::deviceAddress(0, 0);
    std::unique_ptr<SimProcess> sim;
    TZarvoReply dev;
    ModalLog modal;
    HddNavigator nav;
    ContentBox box;
    std::unique_ptr<Setup_HddView> page;
};
} // namespace

TEST_F(HddLab, FormatsOnlyTheTickedDiskThenMovesOn)
{
    ASSERT_NO_FATAL_FAILURE(start({bay("sda", 6), bay("sdb", 6)}));
    ASSERT_TRUE(tableShows(2));
    EXPECT_TRUE(named<QWidget>(page, "btSkip")->isEnabled()); // the data match
    EXPECT_EQ(stateText(0), L(QStringLiteral("SetupHdd no format")));
    // The queries go on while the user looks.
    ASSERT_TRUE(waitFor([&] { return requests("/config/storageinfo").size() >= 6; }));

    QStringList progress;
    // Only the format confirmation is accepted. Any other dialog is rejected, so it cannot block
    // the test, and shows up in the list of runs checked below.
    modal.play = [&](QDialog& d) {
        if (d.objectName() == QLatin1String("DiagHddFormat"))
            named<QAbstractButton>(d, "btOK")->click();
        else
            d.reject();
    };
    // Untick bay 2: the click also acts as Next.
    page->informationView()->cellAt(1, Setup_HddInformationView::ColumnCheck)->formatButton()->click();
    ASSERT_TRUE(waitFor([&] { return !nav.log.isEmpty(); }));
    EXPECT_EQ(nav.log, QStringList{QStringLiteral("next")});
    EXPECT_EQ(modal.runs, QStringList{QStringLiteral("DiagHddFormat")});

    // The question mark keeps out the storageformatpoll requests, whose path begins the same way.
    const QStringList formats = requests("/config/storageformat?");
    EXPECT_EQ(formats, QStringList{QStringLiteral("/config/storageformat?storageid=0&partition=0&fs=2")});
    EXPECT_FALSE(requests("/config/storageformatpoll").isEmpty());
    const QJsonArray disks = simDisks();
    ASSERT_EQ(disks.size(), 2);
    EXPECT_EQ(disks[0].toObject().value("status").toInt(), 2);
    EXPECT_EQ(disks[0].toObject().value("fileSystem").toString(), QStringLiteral("ext4"));
    EXPECT_EQ(disks[1].toObject().value("status").toInt(), 6); // left alone
    EXPECT_EQ(disks[1].toObject().value("fileSystem").toString(), QString());
}

TEST_F(HddLab, FailedFormatShowsTheAlertAndTheDiskError)
{
    // The empty object is a bay without a disk; it still takes a row, hence two rows below.
    ASSERT_NO_FATAL_FAILURE(start({bay("sda", 6), QJsonObject{}}, {{"formatfail", "0"}, {"formatstep", "50"}}));
    ASSERT_TRUE(tableShows(2));
    modal.play = [&](QDialog& d) {
        if (d.objectName() == QLatin1String("DiagHddFormat"))
            named<QAbstractButton>(d, "btOK")->click();
        else
            d.reject();
    };
    named<QAbstractButton>(page, "btNext")->click();
    ASSERT_TRUE(waitFor([&] { return modal.count("formatFailedAlert") == 1; }));
    // Back to the table, which now shows the disk's error; the page does not move on.
    ASSERT_TRUE(waitFor([&] { return stateText(0) == L(QStringLiteral("SetupHdd disk error")); }));
    EXPECT_TRUE(nav.log.isEmpty());
    EXPECT_TRUE(named<QWidget>(page, "btNext")->isEnabled());
    EXPECT_EQ(page->hddStep(), Setup_HddView::PhaseQuerying);
    EXPECT_EQ(simDisks()[0].toObject().value("status").toInt(), 4);
}

TEST_F(HddLab, NoDiskLeadsBackToTheInstallation)
{
    ASSERT_NO_FATAL_FAILURE(start({QJsonObject{}, QJsonObject{}}));
    ASSERT_TRUE(tableShows(2));
    EXPECT_EQ(page->informationView()->bayPicture(0), QStringLiteral("6_hdd.png"));
    // With both bays empty, Next leads to DiagHddConfirm instead of the format dialog, and its OK
    // leaves for the installation.
    modal.play = [&](QDialog& d) {
        if (d.objectName() == QLatin1String("DiagHddConfirm"))
            named<QAbstractButton>(d, "btOK")->click();
        else
            d.reject();
    };
    named<QAbstractButton>(page, "btNext")->click();
    ASSERT_TRUE(waitFor([&] { return !nav.log.isEmpty(); }));
    EXPECT_EQ(nav.log, QStringList{QStringLiteral("install")});
    // Without the question mark this covers the poll requests too.
    EXPECT_TRUE(requests("/config/storageformat").isEmpty());
}
