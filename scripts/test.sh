#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (incrementally) and runs every test with ctest. Tests that use the network run inside private
# network namespaces (tests/lab), which needs root (or sudo).
# WIZARD_CCACHE=1 compiles through ccache, so that several checkouts on one machine share objects
# (set CCACHE_BASEDIR to a folder above them and CCACHE_NOHASHDIR=1).
# The fuzz targets of tests/fuzz (libFuzzer) are built in the same build; the suite replays their
# seeds and saved reproducers and fuzzes each for a short while (ctest label "fuzz";
# WIZARD_FUZZ_SECONDS, default 20; WIZARD_FUZZ=0 leaves them out). scripts/fuzz.sh keeps an
# optimised fuzz build of its own for longer fuzzing.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
fuzz=ON
[ "${WIZARD_FUZZ:-1}" != 0 ] || fuzz=OFF
build="$here/build-asan"
# The sanitized build compiles with clang, in about half the time gcc takes for the same
# instrumented objects; the release build and the package keep the system's gcc. A build folder
# left by another compiler is started afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DWIZARD_SANITIZE=ON -DWIZARD_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DWIZARD_CCACHE="${WIZARD_CCACHE:-OFF}" -DWIZARD_UNITY=ON -DWIZARD_FUZZ=$fuzz \
  -DWIZARD_FUZZ_SECONDS="${WIZARD_FUZZ_SECONDS:-20}" >/dev/null
# The package test's release build compiles its libraries beside this build, at a lower
# priority, so that the cores never wait for one long compile; the test makes the package from
# them. Only for a run of the whole suite. Once this build is done, the tests need the package
# first (its test takes longest): that compile gets the normal priority back where it may
# (as root; otherwise it goes on as it is).
package_compile=""
if [ $# -eq 0 ]; then
  nice -n 10 bash "$here/scripts/package.sh" --no-deps --compile-only --build "$build/package" \
    --resources "$build/bin/resources" >"$build/package-compile.log" 2>&1 &
  package_compile=$!
fi
cmake --build "$build"
if [ -n "$package_compile" ]; then
  descendants() { local p; for p in $(pgrep -P "$1"); do echo "$p"; descendants "$p"; done; }
  # shellcheck disable=SC2046 # one PID a word
  renice -n 0 -p "$package_compile" $(descendants "$package_compile") >/dev/null 2>&1 || true
fi
# Lab tests mostly wait on timers and on the simulator, so twice as many tests as cores run at
# once. The fuzz runs take a fixed time each at low priority (they soak up idle cores) and get
# slots of their own on top, so that they run alongside the rest of the suite.
jobs=$(( $(nproc) * 2 ))
if [ "$fuzz" = ON ]; then
  jobs=$(( jobs + $(bash "$here/scripts/fuzz.sh" --list | wc -l) ))
fi
cd "$build"
exec ctest --output-on-failure -j "$jobs" "$@"
