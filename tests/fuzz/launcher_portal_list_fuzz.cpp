// The launcher's reading of a portal list: the input is the list file it finds in its folder.
#include "FuzzSupport.h"

#include "AppDelegate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {
QTemporaryDir* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::makeApplication(argc, argv);
    folder = fuzz::scratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = folder->filePath(QStringLiteral("myzarvoInfo.plist"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzz::fail("cannot write the list");
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    if (const std::optional<QString> address = AppDelegate::portalAddress(path)) {
        // What the launcher does with the address before anything is opened.
        const QUrl url(*address, QUrl::StrictMode);
        (void)url.isValid();
        (void)url.scheme();
        (void)url.host();
    }
    return 0;
}
