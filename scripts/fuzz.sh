#!/usr/bin/env bash
# The fuzz targets of tests/fuzz, built with clang and libFuzzer (AddressSanitizer and UBSan)
# in build-fuzz.
#
#   scripts/fuzz.sh TARGET SECONDS   fuzz one target (or "all": every target at once) for that
#                                    long; new crashes are kept in tests/fuzz/<target>/crashes/,
#                                    where the test suite replays them from then on
#   scripts/fuzz.sh --build          only build the targets
#   scripts/fuzz.sh --list           name the targets
#
# WIZARD_CCACHE=1 compiles through ccache, as in scripts/test.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-fuzz"
targets=(landap https_replies camera_cipher blocking_http language_file property_list launcher_portal_list dnssd_txt)

build_targets() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DWIZARD_FUZZ=ON -DWIZARD_TESTS=OFF -DWIZARD_CCACHE="${WIZARD_CCACHE:-OFF}" -DWIZARD_UNITY=ON >/dev/null
  cmake --build "$build" --target fuzz_targets
}

case "${1:-}" in
--build) build_targets; exit 0 ;;
--list) printf '%s\n' "${targets[@]}"; exit 0 ;;
"" | -h | --help) sed -n '2,12p' "$0"; exit 2 ;;
esac

target=$1 seconds=${2:?how many seconds}
if [ "$target" = all ]; then
  chosen=("${targets[@]}")
else
  [[ " ${targets[*]} " == *" $target "* ]] || { echo "unknown target $target (see --list)"; exit 2; }
  chosen=("$target")
fi
build_targets >/dev/null
status=0
pids=()
for t in "${chosen[@]}"; do
  bash "$here/tests/fuzz/run-target.sh" run "$build/bin/fuzz_$t" "$here/tests/fuzz/$t" "$seconds" --keep &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit "$status"
