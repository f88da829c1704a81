#pragma once
// Starts a helper program and lets it run on its own, without copying this process: the child is
// made with posix_spawn (no fork of the wizard's whole memory on the calling thread), and a small
// thread of its own waits for its end so that it leaves no zombie. An argument list only, never a
// shell line.

#include <QString>
#include <QStringList>

// False when the program could not be started.
bool startDetachedProcess(const QString& program, const QStringList& arguments);
