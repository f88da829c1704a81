#!/usr/bin/env bash
# Configures a build from its preset of CMakePresets.json, quietly:
#
#   configure.sh PRESET FOLDER [cmake options...]
#
# A folder configured before with another compiler than the preset names is started afresh:
# when CMake resets a cache for a new compiler it also drops the preset's other values.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
preset=$1 folder=$2
shift 2
cd "$here"
if [ -f "$folder/CMakeCache.txt" ]; then
  wanted=$(cmake --preset "$preset" -N | sed -n 's/^ *CMAKE_CXX_COMPILER="\(.*\)"$/\1/p')
  cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$folder/CMakeCache.txt")
  # The preset names the compiler, the cache keeps the path it was found at.
  [ "$cached" = "$wanted" ] || [ "${cached##*/}" = "$wanted" ] || rm -rf "$folder"
fi
cmake --preset "$preset" "$@" >/dev/null
