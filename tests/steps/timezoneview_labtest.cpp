// The time-zone step against the simulated recorder over HTTPS: the recorder's zone list in the
// language number of the interface language, a city typed into the search and picked, and the
// zone the recorder then holds.
#include "StepSession.h"
#include "StepNavigators.h"
#include "StepTestSupport.h"

#include "Lab.h"
#include "SimProcess.h"
#include "Waits.h"
#include "controls/base/Localized.h"
#include "device/CertificatePinStore.h"
#include "device/UtilMethod.h"
#include "lang/LanguageTraits.h"
#include "steps/SetupNavigation.h"
#include "steps/Setup_TimeZoneContentView.h"
#include "steps/Setup_TimeZoneView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {
const QString kZoneRecorderMac = QStringLiteral("00:11:22:33:44:7a");

class TimeZoneLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        CertificatePinStore::instance().clear();
        Setup_TimeZoneView::setClientsFactory({}); // the page's own HTTPS client
        // A computer zone that names no row, so that only the user's choice counts.
        Setup_TimeZoneView::setLocalZoneSource([] { return Setup_TimeZoneView::LocalZone{QStringLiteral("Etc/Unknown"), {}}; });
        const QJsonObject recorder{{"mac", kZoneRecorderMac}, {"ip", recorderIp}, {"user", "admin"},
                                   {"password", "Secret42"},  {"generation", "1"}, {"timezone", 3}};
        sim = std::make_unique<SimProcess>(QJsonObject{{"recorders", QJsonArray{recorder}}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
        UtilMethod::StringToIp(recorderIp, dev.devIp());
        UtilMethod::StringToMac(kZoneRecorderMac, dev.devMac());
    }
    void TearDown() override
    {
        if (page)
            box.takeContentView();
        page.reset();
        Setup_TimeZoneView::setLocalZoneSource({});
        HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
        CertificatePinStore::instance().clear();
    }

    // Enters a new page in the language and waits until the recorder's list and zone are shown.
    void enter(const QString& language)
    {
        if (page)
            box.takeContentView();
        HMLocalization::sharedInstance()->setLanguage(language);
        page = std::make_unique<Setup_TimeZoneView>();
        enterWith(*page, &nav, testSession(dev, QStringLiteral("admin"), QStringLiteral("Secret42")));
        box.resize(page->size());
        box.show();
        box.setContentView(page.get());
        ASSERT_TRUE(waitUntil([&] { return page->dateStep() == Setup_TimeZoneView::DateStep::DateInformation && !page->messageView()->isVisible(); },
                              [&] { return modal.count("networkErrorAlert") > 0; }))
            << qPrintable(language) << ": the zone list did not arrive";
        EXPECT_EQ(modal.count("networkErrorAlert"), 0);
    }
    int simZone() { return sim->httpsState(kZoneRecorderMac).value("timezone").toInt(-1); }
    QStringList requests(const QString& path) { return sim->httpsTargets(kZoneRecorderMac, path); }

    QString recorderIp = lab::deviceAddress(0, 0);
    std::unique_ptr<SimProcess> sim;
    TZarvoReply dev;
    ModalLog modal;
    TimeZoneNavigator nav;
    ContentBox box;
    std::unique_ptr<Setup_TimeZoneView> page;
};
} // namespace

// In English, Russian and Japanese (whose recorder list is the English one): a city typed as the
// list writes it, picked from the search's rows, is the zone the recorder holds after Next.
TEST_F(TimeZoneLab, ACityTypedAndPickedIsTheZoneTheRecorderTakes)
{
    const struct {
        const char* language;
        const char* typed;
        int zoneNumber; // 1-based, in the recorder's list
    } cases[] = {{"EN", "Berlin", 15}, {"RU", "Москва", 17}, {"JP", "Tokyo", 28}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(enter(QString::fromLatin1(c.language)));
        Setup_TimeZoneContentView* chooser = page->chooser();
        auto* search = named<QLineEdit>(chooser, "edTimeZone");
        search->setFocus();
        typeText(search, QString::fromUtf8(c.typed));
        auto* table = named<QTableWidget>(chooser, "timeZoneListTableView");
        ASSERT_TRUE(table->isVisible()) << c.language;
        ASSERT_EQ(table->rowCount(), 1) << c.language << ": " << c.typed << " finds one row";
        const QString row = table->item(0, 0)->text();
        EXPECT_TRUE(Setup_TimeZoneContentView::containsFolded(row, QString::fromUtf8(c.typed))) << qPrintable(row);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 0)).center());
        EXPECT_EQ(chooser->title(), row);
        auto* next = named<QPushButton>(page.get(), "btNext");
        ASSERT_TRUE(next->isEnabled()) << c.language;
        QTest::mouseClick(next, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return nav.log.size() == 1; }, [&] { return modal.count("networkErrorAlert") > 0; }))
            << c.language << ": Next did not set the zone";
        EXPECT_EQ(nav.log.takeFirst(), QStringLiteral("next")) << c.language;
        EXPECT_EQ(simZone(), c.zoneNumber) << c.language << ": " << qPrintable(row);
        EXPECT_EQ(requests(QStringLiteral("/config/datetime?timezone=")).last(), QStringLiteral("/config/datetime?timezone=%1").arg(c.zoneNumber));
    }
}

// The zone list of every language file is the list the recorder sends for the language number
// the step asks for in that language, row for row.
TEST_F(TimeZoneLab, EveryLanguageFilesListIsTheListTheRecorderSends)
{
    for (const QString& language : HMLocalization::languageCodes()) {
        ASSERT_NO_FATAL_FAILURE(enter(language));
        EXPECT_EQ(requests(QStringLiteral("/config/timezonelist")).last(),
                  QStringLiteral("/config/timezonelist?language=%1").arg(traitsFor(language).zoneListLanguage));
        const QStringList file = L(QStringLiteral("SetupTimeZone")).split(u';');
        EXPECT_GT(file.size(), 30) << qPrintable(language);
        EXPECT_EQ(page->chooser()->displayed().join(u'\n').toStdString(), file.join(u'\n').toStdString()) << qPrintable(language);
    }
}
