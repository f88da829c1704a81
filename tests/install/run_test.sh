#!/usr/bin/env bash
# The run build as scripts/run.sh leaves it: the nine documents the title bar's Manual and Quick
# Guide buttons open and the manual page beside the program, and the program itself started as
# run.sh starts it, offscreen, until its welcome page is painted. Starting the wizard is only
# allowed inside the network lab, so this runs through tests/lab/lab.sh.
#
#   run_test.sh <lab.sh> <run build folder>
set -euo pipefail
lab=$1
build=$2
"$lab" --check || { echo "refusing to start the wizard outside the network lab" >&2; exit 3; }
source "$(dirname "$0")/first-page.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

docs=$build/bin/resources/docs
for doc in "HVQ-540L_A1_QIG_v1.10(EN)_130x183.pdf" "HVQ-540L_A1_QIG_v1.10(EU)_130X183.pdf" \
  "HVQ-540L_A1_QIG_v1.30(DI)_130X183.pdf" "HVQ-540L_A1_Manual_v1.40(WW).pdf" \
  "HVQ-540L_A1_Manual_v1.40(DE).pdf" "HVQ-540L_A1_Manual_v1.40(FR).pdf" "HVQ-540L_A1_Manual_v1.40(ES).pdf" \
  "HVQ-540L_A1_Manual_v1.40(IT).pdf" "HVQ-540L_A1_Manual_v1.40(PT).pdf"; do
  [ -s "$docs/$doc" ] || fail "no $doc beside the program"
done
[ "$(find "$docs" -name '*.pdf' | wc -l)" -eq 9 ] || fail "not nine documents in $docs"
[ -s "$build/packaging/nvr-setup-wizard.1.gz" ] || fail "no manual page"
[ -x "$build/bin/resources/HVQ480L.app/Contents/MacOS/HVQ480L" ] || fail "no launcher in its bundle"

start_to_welcome "$build/bin/nvr-setup-wizard" "$work" run_welcome WIZARD_FIRST_PAINT=report
grep -q '^first-paint ' "$work/run.log" || { cat "$work/run.log" >&2; fail "no frame was painted"; }
echo "run build: nine documents, the manual page, and the welcome page painted"
