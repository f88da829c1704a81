#include "controls/Fonts.h"
#include "shell/AppDelegate.h"
#include "shell/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("HVQ-540L Setup Wizard"));
    installFontSubstitutions();

    AppDelegate shell;
    shell.awakeFromNib();
    shell.window()->show();
    return app.exec();
}
