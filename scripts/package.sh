#!/usr/bin/env bash
# Installs what is needed, builds the wizard for release and makes its Debian package
# (build-package/hvq-540l-setup-wizard_<version>_<arch>.deb).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build-package" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWIZARD_TESTS=OFF >/dev/null
cmake --build "$here/build-package"
cd "$here/build-package" && cpack --config CPackConfig.cmake
