// Renders the recorder step pages in the picture languages (WIZARD_SCREENSHOT_LANGUAGES; English and
// German without it) in their main states. With WIZARD_SCREENSHOT_DIR set the pictures are written
// there.
#include "StepSession.h"
#include "Screenshots.h"
#include "StepTestSupport.h"

#include "device/HttpConfig.h"
#include "controls/furniture/ContentBox.h"
#include "steps/Setup_ConfirmPasswordView.h"
#include "steps/Setup_PasswordView.h"
#include "steps/Setup_SearchNvrView.h"
#include "steps/Setup_SetPasswordView.h"
#include "steps/Setup_TimeZoneContentView.h"
#include "steps/Setup_TimeZoneView.h"
#include "controls/scrollers/fadingScrollerBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

TEST(StepScreenshots, SearchPasswordAndTimeZonePages)
{
    ModalLog modal;
    for (const QString& lang : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(lang);
        ContentBox box;
        box.resize(800, 548);
        box.show();

        Setup_SearchNvrView search;
        auto searchClients = std::make_unique<FakeSearchClients>();
        auto* found = searchClients.get();
        search.setClients(std::move(searchClients));
        box.setContentView(&search);
        saveScreenshot(&box, QStringLiteral("search_busy_") + lang);
        found->replies->push_back(recorder(2, 0xA1));
        found->replies->push_back(recorder(3, 0xB2, 3));
        search.onSearchEnd(nullptr, kTimeout);
        saveScreenshot(&box, QStringLiteral("search_list_") + lang);
        found->replies->clear();
        search.onRescanClicked(nullptr);
        for (int i = 0; i < 3; ++i)
            search.onSearchEnd(nullptr, kTimeout);
        saveScreenshot(&box, QStringLiteral("search_none_") + lang);

        TZarvoReply device = recorder(2, 0xA1);
        Setup_PasswordView password;
        password.setClients(std::make_unique<FakePasswordClients>());
        password.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QString()));
        box.setContentView(&password);
        password.onLandapConfigEnd(nullptr, 0, LandapResult::Success, kTimeout);
        QWidget* set = password.setPasswordView();
        named<QLineEdit>(set, "edPassword")->setText(QStringLiteral("abc"));
        named<QLineEdit>(set, "edConfirmPassword")->setText(QStringLiteral("abc"));
        password.onNextClicked(nullptr);
        saveScreenshot(&box, QStringLiteral("password_set_") + lang);
        box.takeContentView();
        box.setContentView(&password);
        password.onLandapConfigEnd(nullptr, 0, LandapResult::Rejected, kTimeout);
        QWidget* confirm = password.confirmPasswordView();
        named<QCheckBox>(confirm, "cbChangePassword")->click();
        named<QLineEdit>(confirm, "edPassword")->setText(QStringLiteral("x"));
        password.onNextClicked(nullptr);
        named<QCheckBox>(confirm, "cbChangePassword")->click();
        named<QLineEdit>(confirm, "edPassword")->setText(QStringLiteral("x"));
        named<QCheckBox>(confirm, "cbChangePassword")->setChecked(false);
        password.onNextClicked(nullptr);
        saveScreenshot(&box, QStringLiteral("password_confirm_") + lang);

        Setup_TimeZoneView zone;
        auto zoneClients = std::make_unique<FakeTimeZoneClients>();
        auto* zc = zoneClients.get();
        zone.setClients(std::move(zoneClients));
        zone.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
        box.setContentView(&zone);
        zc->date.timezone = QStringLiteral("12");
        zone.onHttpConfigDidFinish(nullptr, HttpCmdGetTimeZoneList);
        zone.onHttpConfigDidFinish(nullptr, HttpCmdGetDateInfo);
        saveScreenshot(&box, QStringLiteral("timezone_") + lang);
        QTest::keyClicks(named<QLineEdit>(zone.chooser(), "edTimeZone"), QStringLiteral("ber"));
        saveScreenshot(&box, QStringLiteral("timezone_search_") + lang);
        // The whole list open and scrolled: its fading scroller fully up, then faded to half.
        named<QLineEdit>(zone.chooser(), "edTimeZone")->clear();
        QTest::keyClicks(named<QLineEdit>(zone.chooser(), "edTimeZone"), QStringLiteral("GMT"));
        auto* zones = named<QTableWidget>(zone.chooser(), "timeZoneListTableView");
        QApplication::processEvents();
        zones->verticalScrollBar()->setValue(zones->verticalScrollBar()->maximum() / 2);
        saveScreenshot(&box, QStringLiteral("timezone_list_scrolled_") + lang);
        if (auto* fading = qobject_cast<fadingScrollerBase*>(zones->verticalScrollBar())) {
            fading->fadeOutTimer().stop();
            fading->setAlpha(0.5);
        }
        saveScreenshot(&box, QStringLiteral("timezone_list_idle_") + lang);
        box.takeContentView();
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}
