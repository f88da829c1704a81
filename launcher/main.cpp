// HVQ480L: opens the recorder's page on the cloud portal and quits.
#include "AppDelegate.h"
#include "platform/UrlOpener.h"

#include <QFile>
#include <QGuiApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);

    // Test runs name a file that receives the address instead of the browser.
    const QString capture = qEnvironmentVariable("HVQ480L_URL_CAPTURE_FILE");
    if (!capture.isEmpty()) {
        UrlOpener::setOpener([capture](const QUrl& url) {
            QFile file(capture);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
                return false;
            file.write(url.toString(QUrl::FullyEncoded).toUtf8() + '\n');
            return true;
        });
    }

    AppDelegate delegate;
    QObject::connect(&delegate, &AppDelegate::terminate, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    return app.exec();
}
