#include "platform/MainThreadProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace MainThreadProbe {
namespace {

constexpr int kTickMs = 2;
constexpr qint64 kListedStallNs = 20 * 1000000LL;

// Main-thread state: how many exempt calls are running, and whether one ended since the last tick.
int g_exemptDepth = 0;
bool g_exemptEnded = false;

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// How long the calling thread has waited for a CPU so far (ns; 0 when the kernel does not tell):
// on a busy machine a gap between two ticks is partly other programs' time, which is no stall of ours.
long long runQueueWaitNs()
{
    thread_local const int fd = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    char text[96] = {};
    if (fd < 0 || pread(fd, text, sizeof text - 1, 0) <= 0)
        return 0;
    char* end = nullptr;
    std::strtoll(text, &end, 10); // time on a CPU
    return std::strtoll(end, nullptr, 10);
}

class Probe : public QObject {
public:
    Probe(QObject* window, bool reportPaint, bool exitAfterPaint, bool watchStalls, bool listStalls)
        : QObject(window)
        , m_window(window)
        , m_reportPaint(reportPaint)
        , m_exitAfterPaint(exitAfterPaint)
        , m_watchStalls(watchStalls)
        , m_listStalls(listStalls)
    {
        // Application-wide: the window's first frame, and later the inputs to every widget.
        QCoreApplication::instance()->installEventFilter(this);
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(kTickMs);
        connect(&m_ticks, &QTimer::timeout, this, &Probe::tick);
    }

    ~Probe() override
    {
        if (m_watchStalls && m_painted) {
            std::printf("stall-watch %.1f %ld\n", double(m_longestNs) / 1e6, peakRssKb());
            std::fflush(stdout);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
            if (!m_painted && watched == m_window) {
                m_painted = true;
                // The frame is on screen once the painting that this event starts has been flushed.
                QTimer::singleShot(0, this, &Probe::firstFrame);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Each input comes from a turn of the event loop of its own: the work one input causes
            // is one span, even when a test sends several inputs without returning to the loop.
            if (m_ticks.isActive()) {
                tick();
                m_lastInput = QByteArray(watched->metaObject()->className()) + " \"" + watched->objectName().toUtf8() + '"';
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void firstFrame()
    {
        if (m_reportPaint) {
            std::printf("first-paint %lld %ld %lld\n", monotonicNs(), peakRssKb(), runQueueWaitNs());
            std::fflush(stdout);
        }
        if (!m_watchStalls)
            QCoreApplication::instance()->removeEventFilter(this);
        if (m_exitAfterPaint) {
            QCoreApplication::exit(0);
            return;
        }
        if (m_watchStalls) {
            m_sinceFrame.start();
            m_sinceTick.start();
            m_waited = runQueueWaitNs();
            m_ticks.start();
        }
    }

    void tick()
    {
        const long long waited = runQueueWaitNs();
        const qint64 gap = m_sinceTick.nsecsElapsed() - qint64(kTickMs) * 1000000 - (waited - m_waited);
        m_sinceTick.start();
        m_waited = waited;
        if (g_exemptDepth > 0 || g_exemptEnded) {
            g_exemptEnded = false;
            return;
        }
        if (gap > m_longestNs)
            m_longestNs = gap;
        if (m_listStalls && gap >= kListedStallNs) {
            std::fprintf(stderr, "stall %.1f ms, %.0f ms after the first frame, last input to %s\n", double(gap) / 1e6,
                         double(m_sinceFrame.elapsed()), m_lastInput.constData());
        }
    }

    QObject* const m_window;
    const bool m_reportPaint;
    const bool m_exitAfterPaint;
    const bool m_watchStalls;
    const bool m_listStalls;
    bool m_painted = false;
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_sinceFrame;
    qint64 m_longestNs = 0;
    long long m_waited = 0;
    QByteArray m_lastInput = "-";
};

} // namespace

void watch(QObject* window)
{
    const QByteArray paint = qgetenv("WIZARD_FIRST_PAINT");
    const QByteArray stalls = qgetenv("WIZARD_STALL_WATCH");
    if (!window || (paint.isEmpty() && stalls.isEmpty()))
        return;
    new Probe(window, !paint.isEmpty(), paint == "exit", !stalls.isEmpty(), stalls == "list");
}

long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

Exempt::Exempt()
{
    if (onMainThread())
        ++g_exemptDepth;
}

Exempt::~Exempt()
{
    if (onMainThread() && g_exemptDepth > 0) {
        --g_exemptDepth;
        g_exemptEnded = true;
    }
}

} // namespace MainThreadProbe
