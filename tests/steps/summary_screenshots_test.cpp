// Renders the summary page in the main window in the picture languages (WIZARD_SCREENSHOT_LANGUAGES;
// English and German without it), with every card and with the cloud card left out. With
// WIZARD_SCREENSHOT_DIR set the pictures are written there.
#include "StepSession.h"
#include "Screenshots.h"
#include "StepTestSupport.h"

#include "device/UtilMethod.h"
#include "shell/AppDelegate.h"
#include "shell/MainWindow.h"
#include "shell/SetupView.h"
#include "shell/SummaryView.h"


#include <gtest/gtest.h>

// Each language gets its own shell, which is taken straight to the summary page twice, first with
// cloud entries and then with "none" in their place. The test asserts nothing itself; its results
// are the pictures.
TEST(SummaryScreenshots, AllCardsAndCamerasOnly)
{
    useOfflineStepClients();
    // Entries count by position: the password, two cloud entries, then nine camera places. "none"
    // fills an unused place, so four cameras are followed by five of them and both lists keep
    // twelve entries.
    const QStringList full{"Secret42", "someone.with.a.long.name@example-mail.com", "cloudpw", "IPCAM-1", "IPCAM-2",
                           "IPCAM-3", "IPCAM-4", "none", "none", "none", "none", "none"};
    const QStringList camerasOnly{"Secret42", "none", "none", "IPCAM-1", "IPCAM-2", "IPCAM-3", "IPCAM-4",
                                  "IPCAM-5", "IPCAM-6", "IPCAM-7", "IPCAM-8", "IPCAM-9"};
    for (const QString& lang : screenshotLanguages()) {
        AppDelegate shell;
        // The terminator does nothing, so a call to it cannot end the test process.
        shell.setTerminator([] {});
        shell.awakeFromNib();
        shell.window()->show();
        // Switched before either summary is shown, so both pictures follow the language.
        shell.switchLanguage(lang);
        TZarvoReply device;
        UtilMethod::StringToIp(QStringLiteral("192.168.100.120"), device.devIp());
        UtilMethod::StringToIp(QStringLiteral("255.255.255.0"), device.devNetmask());
        UtilMethod::StringToIp(QStringLiteral("192.168.100.254"), device.devGateway());
        UtilMethod::StringToIp(QStringLiteral("192.168.100.254"), device.devDns1());
        UtilMethod::StringToIp(QStringLiteral("255.255.255.255"), device.devDns2());
        device.devDhcp() = 1;
        shell.showSummaryView(summaryFromList(full));
        shell.summaryView()->setDelegate(&shell, &testSession(device, QStringLiteral("admin"), QStringLiteral("Secret42")));
        // The language ends the name, as in "summary_full_EN", so one language's picture does not
        // replace another's.
        saveScreenshot(shell.window(), QStringLiteral("summary_full_") + lang);
        shell.showSummaryView(summaryFromList(camerasOnly));
        shell.summaryView()->pageShown();
        saveScreenshot(shell.window(), QStringLiteral("summary_cameras_") + lang);
        shell.window()->hide();
    }
}
