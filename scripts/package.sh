#!/usr/bin/env bash
# Installs what is needed, builds the wizard for release and makes its Debian package
# (build-package/hvq-540l-setup-wizard_<version>_<arch>.deb), then checks it with lintian.
#   --no-deps       skip scripts/install-deps.sh (the caller ran it)
#   --build DIR     build in DIR in place of build-package
#   --resources DIR take the resources folder (texts, pictures, documents) another build of these
#                   sources laid out (BUILD/bin/resources) in place of laying it out again
#   --compile-only  only compile the wizard's and the launcher's libraries (the test command
#                   does that beside its own build; a later full run then finds them done)
# WIZARD_CCACHE=1 compiles through ccache, as for scripts/test.sh.
# Exits non-zero when lintian finds an error or a warning.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-package"
deps=1
resources=""
compile_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --no-deps) deps=0 ;;
    --build) build="$2"; shift ;;
    --resources) resources="$2"; shift ;;
    --compile-only) compile_only=1 ;;
    *) echo "usage: package.sh [--no-deps] [--build DIR] [--resources DIR] [--compile-only]" >&2; exit 2 ;;
  esac
  shift
done
[ "$deps" = 0 ] || bash "$here/scripts/install-deps.sh"
# One run at a time in a build folder (a compile-only run may still be going).
mkdir -p "$build"
exec 9>"$build/.package-lock"
flock 9
# Unity batches make the optimised build much quicker; the program is the same. One batch per
# library (batch size 0) costs about a quarter less compiler time than batches of eight.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWIZARD_TESTS=OFF -DWIZARD_UNITY=ON -DWIZARD_UNITY_BATCH=0 \
  -DWIZARD_CCACHE="${WIZARD_CCACHE:-OFF}" -DWIZARD_RESOURCES_FROM="$resources" >/dev/null
if [ "$compile_only" = 1 ]; then
  exec cmake --build "$build" --target wizard_shell hvq480l_core
fi
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack --config CPackConfig.cmake >/dev/null)
deb=$(ls "$build"/*.deb)
echo "package: $deb"
# Tags the package overrides are listed with their reasons in packaging/lintian-overrides.
lintian --fail-on error,warning --info --display-info "$deb"
echo "lintian: clean"
