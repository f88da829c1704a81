#!/usr/bin/env bash
# The start-up benchmark: builds the run build (the one scripts/run.sh builds, in build/) with the
# benchmark's own programs added (the bench preset of CMakePresets.json): a bare Qt Widgets window
# (a QMainWindow with one QLabel), the runner and the end-to-end walk, all with the run build's
# flags. Then, inside the network lab and on a private X server, it starts them in pairs and
# prints the wizard's figures as ratios of the bare window's (medians of the pairs):
#   exec to first painted welcome page, peak RSS at the welcome page,
#   peak RSS over the whole road (the wizard walked to Finish against the simulator),
#   and the longest main-thread stall after the first frame over the road.
#
#   scripts/bench.sh            (BENCH_PAIRS welcome pairs, default 15; BENCH_ROAD_PAIRS, default 15)
#   scripts/bench.sh --build    only build
#
# Needs root (or sudo) for the lab, like the tests. WIZARD_CI=1 builds with CI's strict preset
# (ci-bench); WIZARD_CCACHE=1 compiles through ccache.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"

if [ "${1:-}" != --inside ]; then
  preset=bench
  [ "${WIZARD_CI:-0}" != 1 ] || preset=ci-bench
  [ "${1:-}" = --build ] || bash "$here/scripts/install-deps.sh"
  bash "$here/scripts/configure.sh" "$preset" build
  (cd "$here" && cmake --build --preset "$preset")
  [ "${1:-}" != --build ] || exit 0
  exec "$here/tests/lab/lab.sh" bash "$0" --inside
fi

# Only ever inside the lab: the road walk talks to the simulator over the lab's network.
"$here/tests/lab/lab.sh" --check || { echo "bench.sh: not inside the network lab" >&2; exit 3; }
work="$(mktemp -d)"
display=""
for n in $(seq 70 89); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "bench.sh: no free X display" >&2; exit 2; }
# -noreset: a server that resets when its last client leaves slows down (and may kill) short clients.
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
# A session bus of its own, as a desktop session has: without one, the first accessibility update
# waits for D-Bus to try starting a bus (autolaunch).
bus=""
trap 'kill "$xvfb" $bus 2>/dev/null || true; rm -rf "$work"' EXIT
if bus_info=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null); then
  export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus_info")"
  bus="$(sed -n 2p <<<"$bus_info")"
fi
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
# BENCH_LOG keeps the programs' standard error (with WIZARD_STALL_WATCH=list: every stall of 20 ms
# or more, as it ends).
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" BENCH_LOG="${BENCH_LOG:-$work/bench.log}"
export WIZARD_SETTINGS_FILE="$work/settings.conf"
bin="$build/bin"
"$bin/startup_bench" "${BENCH_PAIRS:-15}" "${BENCH_ROAD_PAIRS:-15}" "$bin/bare_window" "$bin/nvr-setup-wizard" \
  "$bin/labtest_e2e" --gtest_filter=WholeRoad.FreshRecorderFromWelcomeToFinish \
  || { tail -n 40 "$BENCH_LOG" >&2; exit 1; }
