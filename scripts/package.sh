#!/usr/bin/env bash
# Installs what is needed, builds the run build (the one scripts/run.sh builds, in build/) and
# makes the Debian package from it (build/hvq-540l-setup-wizard_<version>_<arch>.deb), then
# checks it with lintian; exits non-zero when lintian finds an error or a warning (the tags the
# package overrides are listed with their reasons in packaging/lintian-overrides).
#   --no-deps   skip scripts/install-deps.sh (the caller ran it)
# WIZARD_CI=1 builds with CI's strict preset (ci-run); WIZARD_CCACHE=1 compiles through ccache.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
case "${1:-}" in
  "") bash "$here/scripts/install-deps.sh" ;;
  --no-deps) ;;
  *) echo "usage: package.sh [--no-deps]" >&2; exit 2 ;;
esac
preset=run
[ "${WIZARD_CI:-0}" != 1 ] || preset=ci-run
cd "$here"
bash scripts/configure.sh "$preset" build
cmake --build --preset "$preset"
rm -f build/*.deb
cpack --preset "$preset" >/dev/null
deb=$(ls "$here"/build/*.deb)
echo "package: $deb"
lintian --fail-on error,warning --info --display-info "$deb"
echo "lintian: clean"
