#!/usr/bin/env bash
# The fuzz targets of tests/fuzz, built with clang and libFuzzer (AddressSanitizer and UBSan),
# optimised: the fuzz build of CMakePresets.json, in build-fuzz/.
#
#   scripts/fuzz.sh TARGET SECONDS   fuzz one target (or "all": every target at once) for that
#                                    long; new crashes are kept in tests/fuzz/<target>/crashes/,
#                                    where the test suite replays them from then on
#   scripts/fuzz.sh --build          only build the targets
#   scripts/fuzz.sh --list           name the targets
#
# WIZARD_CI=1 builds with CI's strict preset (ci-fuzz); WIZARD_CCACHE=1 compiles through ccache.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-fuzz"
targets=()
for source in "$here"/tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source")
  targets+=("${name%_fuzz.cpp}")
done

build_targets() {
  local preset=fuzz
  [ "${WIZARD_CI:-0}" != 1 ] || preset=ci-fuzz
  bash "$here/scripts/configure.sh" "$preset" build-fuzz
  (cd "$here" && cmake --build --preset "$preset")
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
