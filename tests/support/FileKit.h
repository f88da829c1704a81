#pragma once
// Reading a file the code under test wrote or shipped, for comparing: empty when it cannot be read.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString fileText(const QString& path)
{
    return QString::fromUtf8(fileBytes(path));
}
