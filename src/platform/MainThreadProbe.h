#pragma once
// Measuring hooks for the start-up benchmark (scripts/bench.sh). They do nothing unless the
// environment asks, read once when the window is watched:
//
//   WIZARD_FIRST_PAINT=report|exit  when the window's first frame has been painted, prints
//       "first-paint <CLOCK_MONOTONIC ns> <peak RSS kB> <ns the main thread waited for a CPU>" on
//       standard output; "exit" then ends the program (before anything touches the network).
//   WIZARD_STALL_WATCH=1  from the first frame on, a short main-thread timer notes the longest gap
//       between its turns (less the time the thread only waited for a CPU that other programs
//       held; every mouse or key input starts a span of its own, as it does when it comes from
//       the event loop); when the window goes away it prints
//       "stall-watch <longest stall ms> <peak RSS kB>" on standard output. WIZARD_STALL_WATCH=list
//       also lists every stall of 20 ms or more on standard error as it ends.
//
// The synchronous calls the program makes on purpose (a request that must answer before the
// caller goes on) run inside an Exempt scope: a gap that overlaps one is not counted.

#include <QObject>

namespace MainThreadProbe {

// Starts the hooks the environment asks for on this top-level window (a QWidget or QWindow).
void watch(QObject* window);

// Peak resident set size of this process so far, in kB (VmHWM), or -1.
long peakRssKb();

class Exempt {
public:
    Exempt();
    ~Exempt();
    Exempt(const Exempt&) = delete;
    Exempt& operator=(const Exempt&) = delete;
};

} // namespace MainThreadProbe
