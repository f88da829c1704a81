#pragma once
// File dates the program compares: the creation ("birth") time where the file system records
// one, else the modification time. Linux cannot set a birth time, so a fresh copy of a file is
// born when it is copied, and an atomic write gives a new file born at writing time.

#include <QDateTime>
#include <QString>
#include <optional>

// The creation time of the item at path (not following a final symbolic link), in UTC with
// millisecond precision; the modification time when the file system reports no creation time;
// nothing when the item does not exist or cannot be examined.
std::optional<QDateTime> fileCreationTime(const QString& path);

// Sets the modification (and access) time of the item at path, not following a final
// symbolic link; answers whether it worked.
bool setFileModificationTime(const QString& path, const QDateTime& when);
