#!/usr/bin/env bash
# scripts/check-floors.sh catches every kind of include that points up or sideways: each case
# plants one include in a copy of src/ and launcher/, and the check must fail naming that file and
# line. The copy as it is must pass, and so must includes that point down in every spelling.
# Usage: floors_test.sh SOURCE_ROOT
set -uo pipefail
source_root="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts"
  cp -r "$source_root/src" "$source_root/launcher" "$work/tree/"
  cp "$source_root/scripts/check-floors.sh" "$work/tree/scripts/"
}

run_check() {
  bash "$work/tree/scripts/check-floors.sh" "$work/tree" >"$work/out" 2>&1
}

# expect_caught NAME FILE LINE_TEXT [EXPECTED_LOCATION]: FILE (relative to the tree) gets
# LINE_TEXT as its last line (a new file when it does not exist); the check must fail and name
# EXPECTED_LOCATION (default FILE:<that line>).
expect_caught() {
  local name=$1 file=$2 text=$3 where=${4:-}
  fresh_copy
  mkdir -p "$(dirname "$work/tree/$file")"
  printf '%s\n' "$text" >>"$work/tree/$file"
  [ -n "$where" ] || where="$file:$(wc -l <"$work/tree/$file")"
  if run_check; then
    echo "FAIL $name: the check passed with $file: $text"; failures=$((failures + 1))
  elif ! grep -qF "$where" "$work/out"; then
    echo "FAIL $name: the check failed without naming $where:"; cat "$work/out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

fresh_copy
if run_check; then echo "ok   the tree as it is"; else echo "FAIL the tree as it is:"; cat "$work/out"; failures=$((failures + 1)); fi

# Includes that point down, in the spellings below, are no fault.
fresh_copy
cat >>"$work/tree/src/steps/StepCommon.cpp" <<'CPP'
#include "../platform/Paths.h"
#include <controls/base/Fonts.h>
#  include "dialogs/DialogRunner.h"
#include"device/LandapResult.h"
#include <sys/stat.h>
#include "ui_Setup_HddView.h"
CPP
if run_check; then echo "ok   includes that point down"; else echo "FAIL includes that point down:"; cat "$work/out"; failures=$((failures + 1)); fi

expect_caught "quoted, from the include root" src/controls/base/Fonts.cpp '#include "shell/MainWindow.h"'
expect_caught "relative path" src/steps/StepCommon.cpp '#include "../shell/MainWindow.h"'
expect_caught "relative path through a subfolder" src/controls/base/Fonts.cpp '#include "../../dialogs/DialogRunner.h"'
expect_caught "relative path to a header not written yet" src/steps/StepCommon.cpp '#include "../shell/NotYetWritten.h"'
expect_caught "angle brackets" src/dialogs/DialogRunner.cpp '#include <steps/StepPage.h>'
expect_caught "spaces after the #" src/steps/StepCommon.cpp '#  include "shell/AppDelegate.h"'
expect_caught "indented, tab before include" src/steps/StepCommon.cpp "  #	include <shell/AppDelegate.h>"
expect_caught "no space before the quote" src/controls/base/Fonts.cpp '#include"dialogs/DialogRunner.h"'
expect_caught "sideways: device to lang" src/device/UtilMethod.cpp '#include "lang/HMLocalization.h"'
expect_caught "sideways: lang to device" src/lang/LanguageTraits.cpp '#include "device/LandapResult.h"'
expect_caught "launcher beside device" launcher/AppDelegate.cpp '#include "device/LandapResult.h"'
expect_caught ".ui custom widget, global header" src/controls/furniture/Planted.ui \
  '<ui version="4.0"><customwidgets><customwidget><class>StepPage</class><extends>QWidget</extends><header location="global">steps/StepPage.h</header></customwidget></customwidgets></ui>'
expect_caught ".ui custom widget, local header" src/dialogs/Planted.ui \
  '<ui><customwidgets><customwidget><class>SetupView</class><extends>QWidget</extends><header>shell/SetupView.h</header></customwidget></customwidgets></ui>'
expect_caught "a new folder of src/" src/extras/Extra.h '#include "platform/Paths.h"' "src/extras/"
# An include of a new folder (which the check reports as well) is named at its line too.
fresh_copy
mkdir -p "$work/tree/src/extras" && echo '#pragma once' >"$work/tree/src/extras/Extra.h"
echo '#include "extras/Extra.h"' >"$work/tree/src/platform/Planted.h"
if ! run_check && grep -qF "src/platform/Planted.h:1: includes extras/Extra.h" "$work/out"; then
  echo "ok   an include of a folder without a floor"
else
  echo "FAIL an include of a folder without a floor:"; cat "$work/out"; failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then echo "$failures case(s) failed"; exit 1; fi
echo "every planted include was caught"
