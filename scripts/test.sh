#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (incrementally) and runs every test with ctest. Tests that use the network run inside private
# network namespaces (tests/lab), which needs root (or sudo).
# WIZARD_CCACHE=1 compiles through ccache, so that several checkouts on one machine share objects
# (set CCACHE_BASEDIR to a folder above them and CCACHE_NOHASHDIR=1).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build="$here/build-asan"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWIZARD_SANITIZE=ON -DWIZARD_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DWIZARD_CCACHE="${WIZARD_CCACHE:-OFF}" >/dev/null
cmake --build "$build"
jobs=$(nproc)
cd "$build"
exec ctest --output-on-failure -j "$jobs" "$@"
