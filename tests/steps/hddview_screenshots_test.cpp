// Renders the disk step page in the picture languages (WIZARD_SCREENSHOT_LANGUAGES; English and German
// without it): checking, the table with disks in different states, and formatting. With
// WIZARD_SCREENSHOT_DIR set the pictures are written there.
#include "StepSession.h"
#include "HddTestSupport.h"
#include "Screenshots.h"
#include "StepTestSupport.h"

#include "device/HttpConfig.h"
#include "steps/Setup_HddView.h"


#include <gtest/gtest.h>

// Takes a fresh page through its states once per language and saves a picture after each. No
// recorder or event loop drives it: the test fills the fake client's data and then calls the
// page's own callbacks, in the order a real visit would bring them. The language is set before the
// page is built, and its code ends each picture's name.
TEST(StepScreenshots, DiskPage)
{
    ModalLog modal;
    for (const QString& lang : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(lang);
        ContentBox box;
        box.resize(800, 548);
        box.show();
        TZarvoReply device = recorder(2, 0xA1);
        Setup_HddView page;
        auto owned = std::make_unique<FakeHddClients>();
        // The page takes over the fake, so this plain pointer is what the test keeps for changing
        // the answers.
        FakeHddClients* clients = owned.get();
        page.setClients(std::move(owned));
        page.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QString()));
        box.setContentView(&page);
        saveScreenshot(&box, QStringLiteral("hdd_checking_") + lang);

        clients->dataMatch = QStringLiteral("1");
        // The callback names only the command; the page reads the value from the client, so it has
        // to be set first.
        page.onHttpConfigDidFinish(nullptr, HttpCmdGetHddData);
        THddInfo fresh = diskIn(0, QStringLiteral("sda"), QStringLiteral("6"));
        THddInfo ready = diskIn(1, QStringLiteral("sdb"), QStringLiteral("2"));
        ready.product = QStringLiteral("HVD-2000C-3F07");
        ready.partitionInfos[0].capacity = QStringLiteral("1907729");
        *clients->disks = {fresh, ready};
        page.onHttpConfigDidFinish(nullptr, HttpCmdGetHddInfo);
        saveScreenshot(&box, QStringLiteral("hdd_table_") + lang);

        THddInfo bare = diskIn(0, QStringLiteral("sda"));
        bare.partitions = QStringLiteral("0");
        // The partition records go together with the count of 0, so the two agree.
        bare.partitionInfos.clear();
        *clients->disks = {bare, emptyBay(1)};
        page.onHttpConfigDidFinish(nullptr, HttpCmdGetHddInfo);
        saveScreenshot(&box, QStringLiteral("hdd_table_unpartitioned_") + lang);

        page.toFormat();
        page.onHttpUpdateFormatStatus(nullptr, HttpCmdFormatStatus, 1, QStringLiteral("50"));
        saveScreenshot(&box, QStringLiteral("hdd_formatting_") + lang);
        // The page is a local of this loop pass, so the box hands it back before both are
        // destroyed.
        box.takeContentView();
    }
}
