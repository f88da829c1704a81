#include "platform/ShellRunner.h"

#include <QProcess>
#include <QStringDecoder>

namespace {
QString decodeStrict(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return QString();
    if (text.isNull())
        text = QStringLiteral(""); // an empty output is an empty text, not a null one
    return text;
}
} // namespace

namespace ShellRunner {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // One channel for both streams, in the order they were written.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return QString();
    QByteArray output;
    // Read as it comes so that a large output never blocks the child on a full pipe.
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        output += process.readAll();
    }
    output += process.readAll();
    return decodeStrict(output);
}

QString execute(const QString& commandLine)
{
    return run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine});
}

} // namespace ShellRunner
