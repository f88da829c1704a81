// The floor the wizard's start-up is measured against: a bare Qt Widgets window of the wizard's
// size holding one label, built with the wizard's flags and watched by the same probe.
#include "platform/MainThreadProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Welcome"), &window));
    window.setFixedSize(1000, 680);
    MainThreadProbe::watch(&window);
    window.show();
    return app.exec();
}
