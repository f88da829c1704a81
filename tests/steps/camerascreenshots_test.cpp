// Renders the camera step in the picture languages (WIZARD_SCREENSHOT_LANGUAGES; English and German
// without it): searching, the table with cameras (one of nine selected, previews shown), and the empty
// discovery. With WIZARD_SCREENSHOT_DIR set the pictures are written there.
#include "StepSession.h"
#include "Screenshots.h"
#include "StepTestSupport.h"

#include "steps/Setup_SearchCamView.h"


#include <gtest/gtest.h>

namespace {
TCameraInfo cam(int i, const QString& user, const QString& selected)
{
    TCameraInfo c;
    c.isAdded = selected;
    c.ip = QStringLiteral("192.168.1.%1").arg(20 + i);
    c.mac = QStringLiteral("00:aa:bb:cc:dd:%1").arg(i, 2, 10, QLatin1Char('0'));
    c.modelName = QStringLiteral("HVQ-CAM%1 Outdoor Bullet").arg(i);
    c.userName = user;
    c.passWord = user.isEmpty() ? QString() : QStringLiteral("pw");
    c.protocolType = QStringLiteral("1");
    return c;
}
} // namespace

// Has no expectations: it plays the answers by hand through onHttpConfigDidFinish and takes a
// picture after each stage.
TEST(StepScreenshots, CameraPage)
{
    ModalLog modal;
    for (const QString& lang : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(lang);
        ContentBox box;
        box.resize(800, 548);
        box.show();
        TZarvoReply device = recorder(2, 0xA1);
        Setup_SearchCamView page;
        auto owned = std::make_unique<FakeSearchCamClients>();
        // The page takes ownership of the clients on the next line, so the plain pointer has to be
        // fetched first; it is needed later to fill the camera list.
        auto* clients = owned.get();
        page.setClients(std::move(owned));
        page.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
        box.setContentView(&page);
        saveScreenshot(&box, QStringLiteral("cameras_busy_") + lang);
        page.onHttpConfigDidFinish(nullptr, HttpCmdAvdevList);
        *clients->cameras = {cam(1, QStringLiteral("admin"), QStringLiteral("1")), cam(2, QString(), QStringLiteral("0")),
                             cam(3, QStringLiteral("admin"), QStringLiteral("0"))};
        page.onHttpConfigDidFinish(nullptr, HttpCmdCameraDiscovery);
        saveScreenshot(&box, QStringLiteral("cameras_list_") + lang);
        box.takeContentView();
        box.setContentView(&page);
        page.onHttpConfigDidFinish(nullptr, HttpCmdAvdevList);
        page.onHttpConfigDidFinish(nullptr, HttpCmdCameraDiscovery);
        saveScreenshot(&box, QStringLiteral("cameras_none_") + lang);
        // Takes the page out while both objects still exist, since page is destroyed before box at
        // the end of each round.
        box.takeContentView();
    }
    // The language belongs to a shared instance, so it is put back for the tests that run
    // afterwards.
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}
