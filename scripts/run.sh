#!/usr/bin/env bash
# Installs what is needed, builds the wizard with its launcher, documents and manual page
# (incrementally: the run build of CMakePresets.json, in build/) and starts it.
# WIZARD_CI=1 builds with CI's strict preset (ci-run); WIZARD_CCACHE=1 compiles through ccache.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
preset=run
[ "${WIZARD_CI:-0}" != 1 ] || preset=ci-run
cd "$here"
bash scripts/configure.sh "$preset" build
cmake --build --preset "$preset"
exec "$here/build/bin/nvr-setup-wizard" "$@"
