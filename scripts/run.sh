#!/usr/bin/env bash
# Installs what is needed, builds the wizard (incrementally) and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWIZARD_TESTS=OFF >/dev/null
cmake --build "$here/build" --target nvr-setup-wizard
exec "$here/build/bin/nvr-setup-wizard" "$@"
