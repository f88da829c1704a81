#pragma once
// What every fuzz target shares: one QCoreApplication for the whole run (made in
// LLVMFuzzerInitialize, before the first input) and a small reader for inputs that carry a few
// choice bytes in front of the bytes under test.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void makeApplication(int* argc, char*** argv)
{
    // The targets never open a window; nothing may go to a display or to the user's settings.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication app(*argc, *argv);
    QCoreApplication::setApplicationName(QStringLiteral("wizard-fuzz"));
}

// Frees what the code under test handed to deleteLater() during one input.
inline void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A folder for the files an input is written to: inside WIZARD_FUZZ_SCRATCH when set (the run
// script removes that after the run, whatever became of the target), else in memory when the
// system has /dev/shm (a disk folder costs a hundred times more executions).
inline QTemporaryDir* scratchFolder()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    QString base = qEnvironmentVariable("WIZARD_FUZZ_SCRATCH");
    if (base.isEmpty())
        base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    // Removed when the run ends normally.
    static QTemporaryDir dir(base + QStringLiteral("/wizard-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        std::abort();
    }
    return &dir;
}

// Reads choice bytes from the front of an input; what is left is the payload.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }
    std::uint16_t le16()
    {
        const std::uint16_t low = byte();
        return std::uint16_t(low | byte() << 8);
    }
    // The next n bytes (fewer when the input ends).
    QByteArray take(std::size_t n)
    {
        if (n > m_size)
            n = m_size;
        QByteArray out(reinterpret_cast<const char*>(m_data), qsizetype(n));
        m_data += n;
        m_size -= n;
        return out;
    }
    QByteArray rest() { return take(m_size); }
    bool empty() const { return m_size == 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

// A finding of the target's own checks (not of a sanitizer): reported like a crash.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace fuzz

#define WIZARD_FUZZ_QT_INIT                                                                                  \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                          \
    {                                                                                                        \
        fuzz::makeApplication(argc, argv);                                                                   \
        return 0;                                                                                            \
    }
