#!/usr/bin/env bash
# scripts/check-floors.sh catches every kind of fault: each case plants one in the record of what
# the compiler read for a built run build (`ninja -t deps`: a header read where it must not be, a
# source that reads another header before its own, a source not compiled on its own, a header or
# a form nobody compiled, an out-of-date record), or a folder of src/ without a floor in a copy of
# the tree; the check must fail and name it. The record as it is must pass.
# Usage: floors_test.sh SOURCE_ROOT BUILD_DIR
set -uo pipefail
root="$(cd "$1" && pwd -P)"
build="$(cd "$2" && pwd -P)"
check="$root/scripts/check-floors.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

objects=$(ninja -C "$build" -t inputs all | grep '\.o$')
# shellcheck disable=SC2086 # one object a word
(cd "$build" && ninja -t deps $objects) >"$work/record" || { echo "FAIL: no record of the build's headers"; exit 1; }
# The plants below name absolute paths: the record as the check reads it, every path absolute.
bash "$check" --record "$root" "$build" >"$work/deps" || { echo "FAIL: no record of the build's headers"; exit 1; }

# The object compiled from SOURCE (a path of the tree) or, for a generated source, whose first
# file is SOURCE.
object_of() { awk -v file="$1" '/^[^ ]/ { object = $1 } /^    / && index($0, file) { sub(/:$/, "", object); print object; exit }' "$work/deps"; }

# read_also SOURCE HEADER: the compile of SOURCE read HEADER (a path of the tree) as well.
read_also() {
  awk -v source="$root/$1" -v header="$root/$2" '
    { print }
    /^[^ ]/ { fresh = 1; next }
    fresh && $0 == "    " source { print "    " header }
    { fresh = 0 }' "$work/deps" >"$work/planted"
}

# expect NAME TEXT [ROOT]: the check on the planted record fails and names TEXT.
expect() {
  local name=$1 text=$2 tree=${3:-$root}
  if bash "$check" "$tree" "$build" "$work/planted" >"$work/out" 2>&1; then
    echo "FAIL $name: the check passed"; failures=$((failures + 1))
  elif ! grep -qF -- "$text" "$work/out"; then
    echo "FAIL $name: the check failed without naming \"$text\":"; cat "$work/out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

for record in record deps; do
  if bash "$check" "$root" "$build" "$work/$record" >"$work/out" 2>&1; then echo "ok   the build as it is ($record)"
  else echo "FAIL the build as it is ($record):"; cat "$work/out"; failures=$((failures + 1)); fi
done

read_also src/controls/base/Fonts.cpp src/shell/SetupView.h
expect "up, two floors" "src/controls/base/Fonts.cpp: reads src/shell/SetupView.h (shell/ is not below controls/)"
read_also src/steps/StepPage.cpp src/shell/SetupView.h
expect "up, one floor" "src/steps/StepPage.cpp: reads src/shell/SetupView.h"
read_also src/device/UtilMethod.cpp src/lang/HMLocalization.h
expect "sideways: device to lang" "src/device/UtilMethod.cpp: reads src/lang/HMLocalization.h (lang/ is not below device/)"
read_also src/lang/HMLocalization.cpp src/device/UtilMethod.h
expect "sideways: lang to device" "src/lang/HMLocalization.cpp: reads src/device/UtilMethod.h"
read_also launcher/AppDelegate.cpp src/device/UtilMethod.h
expect "the launcher beside device" "launcher/AppDelegate.cpp: reads src/device/UtilMethod.h (device/ is not below launcher/)"
read_also src/platform/Settings.cpp src/Planted.h
expect "a file directly in src/" "src/platform/Settings.cpp: reads src/Planted.h (the files directly in src/ is not below platform/)"
read_also src/shell/SetupView.cpp src/extras/Extra.h
expect "a folder without a floor" "src/shell/SetupView.cpp: reads src/extras/Extra.h, from extras/, a folder without a floor"

# A source reads its own header first.
awk -v source="    $root/src/controls/base/Fonts.cpp" -v own="    $root/src/controls/base/Fonts.h" -v other="    $root/src/controls/base/Palette.h" '
  /^[^ ]/ { fresh = 1; print; next }
  fresh && $0 == source { print; print other; fresh = 0; next }
  { fresh = 0; print }' "$work/deps" >"$work/planted"
expect "its own header not first" "src/controls/base/Fonts.cpp: reads src/controls/base/Palette.h before its own header src/controls/base/Fonts.h"

# The code moc writes for a header belongs to that header's folder.
moc_object=$(awk -v dir="$build/wizard_controls_autogen/" '/^[^ ]/ { o = $1 } /^    / && index($0, dir) == 5 && /mocs_compilation/ { sub(/:$/, "", o); print o; exit }' "$work/deps")
first_header=$(awk -v o="$moc_object:" -v root="$root/" '$1 == o { on = 1; next } /^[^ ]/ { on = 0 } on && index($0, "    " root "src/") == 1 { print substr($0, 5 + length(root)); exit }' "$work/deps")
if [ -n "$moc_object" ] && [ -n "$first_header" ]; then
  awk -v o="$moc_object:" -v first="    $root/$first_header" -v plant="    $root/src/dialogs/DialogRunner.h" '
    /^[^ ]/ { on = ($1 == o) } { print } on && $0 == first { print plant; on = 0 }' "$work/deps" >"$work/planted"
  expect "moc's code" "$first_header: reads src/dialogs/DialogRunner.h (dialogs/ is not below controls/)"
else
  echo "FAIL moc's code: no moc object of wizard_controls in the record"; failures=$((failures + 1))
fi

# What the check cannot see fails it too.
fonts=$(object_of "$root/src/controls/base/Fonts.cpp")
awk -v o="$fonts:" '$1 == o { skip = 1; next } /^[^ ]/ { skip = 0 } !skip' "$work/deps" >"$work/planted"
expect "a source not compiled on its own" "src/controls/base/Fonts.cpp: not compiled on its own in this build"
grep -vF "    $root/src/controls/base/Palette.h" "$work/deps" >"$work/planted"
expect "a header nobody compiled" "src/controls/base/Palette.h: never compiled in this build"
grep -v '/ui_WelcomeView\.h$' "$work/deps" >"$work/planted"
expect "a form nobody compiled" "src/shell/WelcomeView.ui: its ui_WelcomeView.h is read by no source"
awk -v o="$fonts:" '$1 == o { sub(/\(VALID\)$/, "(STALE)") } { print }' "$work/deps" >"$work/planted"
expect "an out-of-date record" "the build is not up to date"

# A new folder of src/ fails the check until it is given a floor.
mkdir -p "$work/tree"
cp -r "$root/src" "$root/launcher" "$work/tree/"
mkdir -p "$work/tree/src/extras" && echo '#pragma once' >"$work/tree/src/extras/Extra.h"
cp "$work/deps" "$work/planted"
expect "a new folder of src/" "src/extras/: a folder of src/ without a floor" "$work/tree"

if [ "$failures" -ne 0 ]; then echo "$failures case(s) failed"; exit 1; fi
echo "every planted fault was caught"
