#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (incrementally) and runs every test with ctest. Tests that use the network run inside private
# network namespaces (tests/lab), which needs root (or sudo).
# WIZARD_CCACHE=1 compiles through ccache, so that several checkouts on one machine share objects
# (set CCACHE_BASEDIR to a folder above them and CCACHE_NOHASHDIR=1).
# The fuzz targets are built with clang in build-fuzz first; the suite replays their seeds and
# saved reproducers and fuzzes each for a short while (ctest label "fuzz"; WIZARD_FUZZ_SECONDS,
# default 20; WIZARD_FUZZ=0 leaves them out).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
fuzzdir=""
if [ "${WIZARD_FUZZ:-1}" != 0 ]; then
  bash "$here/scripts/fuzz.sh" --build
  fuzzdir="$here/build-fuzz"
fi
build="$here/build-asan"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWIZARD_SANITIZE=ON -DWIZARD_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DWIZARD_CCACHE="${WIZARD_CCACHE:-OFF}" -DWIZARD_UNITY=ON -DWIZARD_FUZZ_DIR="$fuzzdir" \
  -DWIZARD_FUZZ_SECONDS="${WIZARD_FUZZ_SECONDS:-20}" >/dev/null
cmake --build "$build"
# Lab tests mostly wait on timers and on the simulator, so twice as many tests as cores run at
# once. The fuzz runs take a fixed time each at low priority (they soak up idle cores) and get
# slots of their own on top, so that they run alongside the rest of the suite.
jobs=$(( $(nproc) * 2 ))
if [ -n "$fuzzdir" ]; then
  jobs=$(( jobs + $(bash "$here/scripts/fuzz.sh" --list | wc -l) ))
fi
cd "$build"
exec ctest --output-on-failure -j "$jobs" "$@"
