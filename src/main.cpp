#include "controls/base/Fonts.h"
#include "shell/AppDelegate.h"
#include "shell/MainWindow.h"
#include "platform/MainThreadProbe.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {
// Installation checks start the installed wizard with WIZARD_FIRST_PAGE_SHOT naming a picture:
// once the first page is on screen it is drawn into that picture, the top-level page shown is
// printed, and the wizard ends.
void shootFirstPageAndQuit(QWidget* window, const QString& picture)
{
    QTimer::singleShot(1000, window, [window, picture] {
        window->grab().save(picture);
        for (const char* page : {"WelcomeView", "InstallView", "EulaView", "SetupView", "SummaryView"})
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->isVisible() && w->metaObject()->className() == QByteArray(page))
                    std::printf("shown: %s\n", page);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HVQ-540L Setup Wizard"));
    QApplication::setDesktopFileName(QStringLiteral("hvq-540l-setup-wizard"));
    installFontSubstitutions();

    AppDelegate shell;
    shell.awakeFromNib();
    MainThreadProbe::watch(shell.window());
    shell.window()->show();
    const QString picture = qEnvironmentVariable("WIZARD_FIRST_PAGE_SHOT");
    if (!picture.isEmpty())
        shootFirstPageAndQuit(shell.window(), picture);
    return app.exec();
}
