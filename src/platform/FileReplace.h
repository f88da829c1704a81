#pragma once
// Writing a whole file by replacing it: the bytes go to a new file beside the target, which then
// takes the target's name in one rename, so a reader sees the old file or the new one, never a
// half-written one. On failure the target is left as it was.

#include <QByteArray>
#include <QString>

enum class FileSync {
    // The new file reaches the disk before it replaces the old one (for files the user keeps).
    Durable,
    // No wait for the disk: for files that are made again on every run, where a crash just
    // after the write costs nothing that the next run does not make again. Cheap enough for
    // the event loop's thread.
    Rewritable,
};

bool replaceFile(const QString& path, const QByteArray& bytes, FileSync sync = FileSync::Durable);
