#include "controls/Fonts.h"
#include "shell/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HVQ-540L Setup Wizard"));
    installFontSubstitutions();

    MainWindow window;
    window.show();
    return app.exec();
}
