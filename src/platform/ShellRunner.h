#pragma once
// Runs a fixed command line through "/bin/sh -c" and returns what it wrote to standard output
// and standard error, interleaved as written, once it has exited. Only for command lines the
// program itself spells out: nothing from outside (device replies, file names, user input) may
// be pasted into the line; run variable arguments as an argument list instead.
//
// The exit status is not looked at. Output that is not valid UTF-8 gives a null QString; a
// command that could not be started gives the shell's error text or, when even the shell could
// not start, a null QString.

#include <QString>
#include <QStringList>

namespace ShellRunner {
QString execute(const QString& commandLine);

// The same for a program and its arguments, never interpreted by a shell.
QString run(const QString& program, const QStringList& arguments);
}
