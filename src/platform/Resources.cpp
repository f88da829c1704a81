/*
 * Turns resource names into file paths and pictures. Every lookup by name goes through dir(), so
 * changing the folder redirects paths, images and pixmaps alike. image() settles on the plain or
 * the dense file, readImage() decodes it, and scaledPixmap() keeps the results for the life of the
 * process.
 */
#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

namespace {
QString& overrideDir()
{
    static QString dir;
    return dir;
}
} // namespace

QString Resources::dir()
{
    // setDir() wins over the environment variable, which wins over the folder beside the
    // executable.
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

QString Resources::image(const QString& name)
{
    return image(name, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QString Resources::image(const QString& name, qreal devicePixelRatio)
{
    const QString plain = path(QStringLiteral("images/") + name);
    if (devicePixelRatio <= 1.0)
        return plain;
    const qsizetype dot = plain.lastIndexOf(u'.');
    if (dot <= plain.lastIndexOf(u'/'))
        return plain;
    const QString dense = plain.left(dot) + QStringLiteral("@2x") + plain.mid(dot);
    return QFileInfo::exists(dense) ? dense : plain;
}

QImage Resources::readImage(const QString& file)
{
    QImageReader reader(file, QFileInfo(file).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap Resources::pixmap(const QString& name)
{
    return QPixmap::fromImage(readImage(image(name)));
}

QPixmap Resources::scaledPixmap(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    static QHash<QString, QPixmap> kept;
    // dir() is part of the key, so pictures of an earlier folder are not returned after setDir().
    const QString key = QStringLiteral("%1\n%2x%3@%4").arg(dir(), QString::number(size.width()), QString::number(size.height()),
                                                          QString::number(devicePixelRatio))
        + u'\n' + name;
    if (auto found = kept.constFind(key); found != kept.constEnd())
        return *found;
    QPixmap picture = QPixmap::fromImage(readImage(image(name, devicePixelRatio)));
    // A picture that could not be read is kept as a null pixmap and not tried again.
    if (!picture.isNull()) {
        // A size of 40x20 at ratio 2 gives 80x40 pixels, which the ratio set next shows as 40x20
        // again.
        picture = picture.scaled(size * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(devicePixelRatio);
    }
    return *kept.insert(key, picture);
}

void Resources::setDir(const QString& dir) { overrideDir() = dir; }
