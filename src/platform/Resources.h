#pragma once
// The wizard's run-time resources (language files, pictures, documents, the launcher bundle)
// live in the folder "resources" next to the executable. WIZARD_RESOURCES or setDir() point
// elsewhere (tests).

#include <QImage>
#include <QPixmap>
#include <QString>

class Resources {
public:
    static QString dir();
    static QString path(const QString& relative);
    // A picture by name. On a denser screen (device pixel ratio above 1) it is the "name@2x.png"
    // beside it when there is one: Qt loads such a file with a device pixel ratio of 2, so it
    // keeps its size on the page and stays sharp.
    static QString image(const QString& name);
    static QString image(const QString& name, qreal devicePixelRatio);
    // The picture image(name) names, read by the decoder its file name's suffix names. Reading
    // a file by its name alone makes Qt load every image format plugin to ask each whether it
    // knows the file, which costs each start some ten libraries and megabytes.
    static QPixmap pixmap(const QString& name);
    static QImage readImage(const QString& file);
    // pixmap(name) smoothly scaled to size (in device-independent pixels) for a screen of the
    // given pixel ratio, scaled once per name, size and ratio and kept: a label that scales its
    // picture does so at paint time, on the window's thread, each time it is given the picture.
    // GUI thread only.
    static QPixmap scaledPixmap(const QString& name, const QSize& size, qreal devicePixelRatio);
    static void setDir(const QString& dir); // empty: back to the default
};
