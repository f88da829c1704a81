#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (incrementally: the test build of CMakePresets.json, in build-asan/) and runs every test with
# ctest. Tests that use the network run inside private network namespaces (tests/lab), which
# needs root (or sudo). The tests also build the README's other configurations and check what
# they make: the run build and its package (build/), the benchmark's programs and the fuzz build
# (build-fuzz/).
# The fuzz targets of tests/fuzz (libFuzzer) are built in the test build too; the suite replays
# their seeds and saved reproducers and fuzzes each for a short while (ctest label "fuzz";
# WIZARD_FUZZ_SECONDS, default 20; WIZARD_FUZZ=0 leaves them out).
# WIZARD_CI=1 builds with CI's strict presets (ci-test, ci-run, ...); WIZARD_CCACHE=1 compiles
# through ccache, so that several checkouts on one machine share objects (set CCACHE_BASEDIR to a
# folder above them and CCACHE_NOHASHDIR=1). Arguments are passed to ctest.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
preset=test
[ "${WIZARD_CI:-0}" != 1 ] || preset=ci-test
fuzz=ON
[ "${WIZARD_FUZZ:-1}" != 0 ] || fuzz=OFF
cd "$here"
bash scripts/configure.sh "$preset" build-asan -DWIZARD_FUZZ=$fuzz -DWIZARD_FUZZ_SECONDS="${WIZARD_FUZZ_SECONDS:-20}"
cmake --build --preset "$preset"
# Lab tests mostly wait on timers and on the simulator, so twice as many tests as cores run at
# once. The fuzz runs take a fixed time each at low priority (they soak up idle cores) and get
# slots of their own on top, so that they run alongside the rest of the suite.
jobs=$(( $(nproc) * 2 ))
if [ "$fuzz" = ON ]; then
  jobs=$(( jobs + $(bash "$here/scripts/fuzz.sh" --list | wc -l) ))
fi
exec ctest --preset "$preset" -j "$jobs" "$@"
