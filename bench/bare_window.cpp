// The floor the wizard's start-up is measured against: a bare Qt Widgets window of the wizard's
// size holding one label, built with the wizard's flags and watched by the same probe.
// A QMainWindow owns its central widget; the window goes before the application, so the probe
// reports while the application is still there.
#include "platform/MainThreadProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Welcome"), &window));
    window.setFixedSize(1000, 680);
    MainThreadProbe::watch(&window);
    window.show();
    // BARE_WINDOW_MS: stays that long, then ends (the floor of the stall watch on this machine).
    const int stay = qEnvironmentVariableIntValue("BARE_WINDOW_MS");
    if (stay > 0)
        QTimer::singleShot(stay, &app, &QCoreApplication::quit);
    return app.exec();
}
