#include "platform/MainThreadProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace MainThreadProbe {
namespace {

constexpr int kTickMs = 2;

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

class Probe : public QObject {
public:
    Probe(QObject* window, bool reportPaint, bool exitAfterPaint, bool watchStalls)
        : QObject(window)
        , m_reportPaint(reportPaint)
        , m_exitAfterPaint(exitAfterPaint)
        , m_watchStalls(watchStalls)
    {
        window->installEventFilter(this);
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
        if (!m_painted && (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)) {
            m_painted = true;
            watched->removeEventFilter(this);
            // The frame is on screen once the painting that this event starts has been flushed.
            QTimer::singleShot(0, this, &Probe::firstFrame);
        }
        return false;
    }

private:
    void firstFrame()
    {
        if (m_reportPaint) {
            std::printf("first-paint %lld %ld\n", monotonicNs(), peakRssKb());
            std::fflush(stdout);
        }
        if (m_exitAfterPaint) {
            QCoreApplication::exit(0);
            return;
        }
        if (m_watchStalls) {
            m_sinceTick.start();
            m_ticks.start();
        }
    }

    void tick()
    {
        const qint64 gap = m_sinceTick.nsecsElapsed() - qint64(kTickMs) * 1000000;
        m_sinceTick.start();
        if (g_exemptDepth > 0 || g_exemptEnded) {
            g_exemptEnded = false;
            return;
        }
        if (gap > m_longestNs)
            m_longestNs = gap;
    }

    const bool m_reportPaint;
    const bool m_exitAfterPaint;
    const bool m_watchStalls;
    bool m_painted = false;
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    qint64 m_longestNs = 0;
};

} // namespace

void watch(QObject* window)
{
    const QByteArray paint = qgetenv("WIZARD_FIRST_PAINT");
    const bool stalls = qEnvironmentVariableIsSet("WIZARD_STALL_WATCH");
    if (!window || (paint.isEmpty() && !stalls))
        return;
    new Probe(window, !paint.isEmpty(), paint == "exit", stalls);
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
