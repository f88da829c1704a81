#!/usr/bin/env bash
# Runs the wizard by hand inside the network lab, next to the simulator, on a virtual screen,
# and takes a screenshot:
#
#   scripts/lab-wizard.sh [--sim CONFIG.json] [--wait SECONDS] [--out FILE.png] [-- wizard args]
#
# Builds nothing: run scripts/run.sh or scripts/test.sh first (uses build/ or build-asan/).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
sim_config=""
wait_s=3
out="$here/screenshots/tmp/wizard.png"
while [ $# -gt 0 ]; do
  case "$1" in
    --sim) sim_config="$2"; shift 2 ;;
    --wait) wait_s="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --inside) inside=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done

bin=""
for b in "$here/build/bin" "$here/build-asan/bin"; do
  if [ -x "$b/nvr-setup-wizard" ]; then bin="$b"; break; fi
done
[ -n "$bin" ] || { echo "build the wizard first (scripts/run.sh)" >&2; exit 2; }

if [ "${inside:-0}" != 1 ]; then
  args=(--wait "$wait_s" --out "$out")
  [ -n "$sim_config" ] && args+=(--sim "$sim_config")
  exec "$here/tests/lab/lab.sh" "$0" --inside "${args[@]}" -- "$@"
fi

# Only ever inside the lab, however this was called.
"$here/tests/lab/lab.sh" --check || { echo "lab-wizard.sh: not inside the network lab; refusing to start the wizard" >&2; exit 3; }
mkdir -p "$(dirname "$out")"
display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sim=""
cleanup() {
  [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
if [ -n "$sim_config" ]; then
  simbin="$bin/hvq-sim"
  [ -x "$simbin" ] || simbin="$here/build-asan/bin/hvq-sim"
  "$simbin" --config "$sim_config" < <(sleep 100000) &
  sim=$!
fi
export DISPLAY="$display"
export ASAN_OPTIONS=detect_leaks=0
export XDG_RUNTIME_DIR="$(mktemp -d)"
"$bin/nvr-setup-wizard" "$@" &
wizard=$!
sleep "$wait_s"
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out"
kill "$wizard" 2>/dev/null || true
wait "$wizard" 2>/dev/null || true
echo "screenshot: $out"
