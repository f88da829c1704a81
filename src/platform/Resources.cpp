#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overrideDir()
{
    static QString dir;
    return dir;
}
} // namespace

QString Resources::dir()
{
    if (!overrideDir().isEmpty())
        return overrideDir();
    const QString env = qEnvironmentVariable("WIZARD_RESOURCES");
    if (!env.isEmpty())
        return env;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
}

QString Resources::path(const QString& relative)
{
    return QDir(dir()).filePath(relative);
}

void Resources::setDir(const QString& dir) { overrideDir() = dir; }
