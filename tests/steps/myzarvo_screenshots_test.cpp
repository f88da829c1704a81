// Pictures of the cloud-service step in the picture languages (WIZARD_SCREENSHOT_LANGUAGES; English
// and German without it): busy, each choice of the form, and errors of one and two lines. Written only
// when WIZARD_SCREENSHOT_DIR names a folder.
#include "StepSession.h"
#include "MyzarvoTestSupport.h"
#include "Screenshots.h"

#include "device/HttpConfig.h"
#include "steps/Setup_MyzarvoContentView.h"
#include "steps/Setup_MyzarvoView.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

// Walks one page per language through its states and grabs the box after each of them. The page
// runs on fake clients and is driven by direct calls: enterStep() leaves it busy, the finished
// info command and toSkip() bring the form, and onNextClicked() with incomplete fields produces
// the errors. The order matters, since each picture shows the state the calls before it left. The
// request delay and the language are shared by the whole process and are put back at the end.
TEST(StepScreenshots, CloudServicePage)
{
    const QString dir = screenshotFolderWithFonts();
    if (dir.isEmpty())
        GTEST_SKIP() << "set WIZARD_SCREENSHOT_DIR to write the pictures";
    useOfflineStepClients(); // the page monitors nothing real outside the lab
    ModalLog modal;
    Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(0));
    auto save = [&](QWidget* w, const QString& name) { EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name + ".png"))); };
    for (const QString& lang : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(lang);
        TZarvoReply device = recorder(2, 0xA1);
        ContentBox box;
        box.resize(800, 548);
        box.show();
        Setup_MyzarvoView page;
        auto owned = std::make_unique<FakeMyzarvoClients>();
        // Ownership moves into the page on the next line; this plain pointer stays usable for
        // setting the answers while the page keeps the clients.
        FakeMyzarvoClients* clients = owned.get();
        page.setClients(std::move(owned));
        clients->info.access = QStringLiteral("1");
        clients->info.status = QStringLiteral("0");
        // No navigator is passed, as the page isn't left here: each Next below ends in an error.
        page.enterStep(nullptr, testSession(device, QStringLiteral("admin"), QStringLiteral("pw")));
        box.setContentView(&page);
        save(&box, QStringLiteral("myzarvo_busy_") + lang);
        page.onHttpConfigDidFinish(nullptr, HttpCmdGetMyzarvoInfo); // no report: not offered
        page.toSkip();
        MyzarvoFormControls u(page.contentView());
        u.edMail->setText(QStringLiteral("ann@example.com"));
        page.onNextClicked();
        save(&box, QStringLiteral("myzarvo_signin_error_") + lang);
        QTest::mouseClick(u.btCreateOne, Qt::LeftButton);
        save(&box, QStringLiteral("myzarvo_create_") + lang);
        // Typed again because choosing "create account" emptied the fields.
        u.edMail->setText(QStringLiteral("ann@example.com"));
        // Three characters, under the six that the password rule asks for.
        u.edPassword->setText(QStringLiteral("abc"));
        u.edRePassword->setText(QStringLiteral("abc"));
        page.onNextClicked();
        save(&box, QStringLiteral("myzarvo_create_error_") + lang);
        QTest::mouseClick(u.btPass, Qt::LeftButton);
        save(&box, QStringLiteral("myzarvo_skip_") + lang);
        // The page is destroyed at the end of this round, so it leaves the box first.
        box.takeContentView();
    }
    Setup_MyzarvoView::setRequestDelay(std::chrono::milliseconds(1000));
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}
