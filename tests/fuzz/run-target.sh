#!/usr/bin/env bash
# Runs one fuzz target on its inputs (tests/fuzz/<name>/).
#
#   run-target.sh replay BINARY INPUTS
#       Runs every seed and every reproducer in crashes/ once: any crash fails. Reproducers in
#       known/ (faults not fixed yet) are run too and reported, but fail only when they crash
#       some other way than their signature says.
#   run-target.sh run BINARY INPUTS SECONDS [--keep]
#       Fuzzes for SECONDS from the seeds (in a scratch folder; the seeds stay as they are) and
#       goes on after a crash. Every crash found is run again and checked against the signatures
#       of known/: any other crash fails. --keep copies new crashes into crashes/.
#
# known/signature holds one extended regular expression per line; a crash whose report matches
# one of them is the known fault.
set -uo pipefail
mode=$1 binary=$2 inputs=$3
name=$(basename "$inputs")
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen

[ -x "$binary" ] || { echo "no fuzz target $binary (build the fuzz targets first)"; exit 1; }

files_in() { [ -d "$1" ] && find "$1" -maxdepth 1 -type f ! -name '.*' ! -name signature | sort; }

# Runs one input; prints its report into $2. 0: no crash. One input takes a moment; the limit is
# one only a hang reaches, also at the low priority of a fuzz run on a busy machine.
run_one() { timeout 180 "$binary" -rss_limit_mb=2048 "$1" >"$2" 2>&1; }

is_known() {
  local report=$1 sig="$inputs/known/signature"
  [ -f "$sig" ] || return 1
  while IFS= read -r pattern; do
    [ -n "$pattern" ] && grep -Eq -- "$pattern" "$report" && return 0
  done <"$sig"
  return 1
}

show() { # the report's essentials and the input, so that the CI log alone can reproduce it
  grep -E 'ERROR|runtime error|Assertion|fuzz check failed|SUMMARY|^ +#[0-9]+ ' "$2" | head -n 25
  echo "input ($(stat -c %s "$1") bytes, hex): $(head -c 512 "$1" | od -An -v -tx1 | tr -d ' \n')"
}

scratch=$(mktemp -d)
# The files the targets write for each input, in memory when possible.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm="$scratch"
WIZARD_FUZZ_SCRATCH=$(mktemp -d -p "$shm" wizard-fuzz-run-XXXXXX)
export WIZARD_FUZZ_SCRATCH
trap 'rm -rf "$scratch" "$WIZARD_FUZZ_SCRATCH"' EXIT
failed=0

check_known() {
  for f in $(files_in "$inputs/known"); do
    if run_one "$f" "$scratch/report"; then
      echo "NOTE $name: known fault no longer reproduces with $(basename "$f"): move it to crashes/"
    elif is_known "$scratch/report"; then
      echo "NOTE $name: known fault still present ($(basename "$f")); not counted as a failure"
    else
      echo "FAIL $name: $(basename "$f") of known/ crashes other than its signature says"
      show "$f" "$scratch/report"
      failed=1
    fi
  done
}

case "$mode" in
replay)
  # Every input in one process first; only when one of them crashes is each run alone, so that
  # the report names every input that crashes.
  replayed=$(files_in "$inputs/seeds"; files_in "$inputs/crashes")
  count=$(printf '%s' "$replayed" | grep -c . || true)
  # shellcheck disable=SC2086 # the inputs' names have no spaces
  if [ "$count" -gt 0 ] && ! timeout 300 "$binary" -rss_limit_mb=2048 $replayed >"$scratch/report" 2>&1; then
    for f in $replayed; do
      if ! run_one "$f" "$scratch/report"; then
        echo "FAIL $name: ${f#"$inputs/"} crashes"
        show "$f" "$scratch/report"
        failed=1
      fi
    done
    if [ "$failed" = 0 ]; then
      echo "FAIL $name: the inputs crash together but none alone"
      tail -n 30 "$scratch/report"
      failed=1
    fi
  fi
  echo "$name: $count inputs replayed"
  check_known
  ;;
run)
  seconds=$4 keep=${5:-}
  mkdir -p "$scratch/corpus" "$scratch/artifacts"
  for f in $(files_in "$inputs/seeds") $(files_in "$inputs/crashes"); do cp "$f" "$scratch/corpus/"; done
  dict=()
  [ -f "$inputs.dict" ] && dict=(-dict="$inputs.dict")
  "$binary" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=10 -rss_limit_mb=2048 \
    -max_total_time="$seconds" -artifact_prefix="$scratch/artifacts/" "${dict[@]}" "$scratch/corpus" \
    >"$scratch/log" 2>&1
  status=$?
  execs=$(grep -Eo '^#[0-9]+' "$scratch/log" | tail -n 1 | tr -d '#')
  crashes=0 new=0 known=0
  for f in $(files_in "$scratch/artifacts"); do
    crashes=$((crashes + 1))
    if run_one "$f" "$scratch/report"; then
      # A time-out or memory limit that does not come back alone: reported, kept, not failed.
      echo "NOTE $name: $(basename "$f") did not crash again when run alone"
      show "$f" "$scratch/report"
      continue
    fi
    if is_known "$scratch/report"; then
      known=$((known + 1))
      continue
    fi
    new=$((new + 1))
    failed=1
    echo "FAIL $name: new crash $(basename "$f")"
    show "$f" "$scratch/report"
    if [ "$keep" = "--keep" ]; then
      mkdir -p "$inputs/crashes"
      cp "$f" "$inputs/crashes/crash-$(sha1sum "$f" | cut -c1-16)"
      echo "kept as $inputs/crashes/crash-$(sha1sum "$f" | cut -c1-16)"
    fi
  done
  if [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ]; then
    echo "FAIL $name: the fuzzer ended with status $status"
    tail -n 30 "$scratch/log"
    failed=1
  fi
  [ "$known" -gt 0 ] && echo "NOTE $name: $known crashes of the known fault(s) in known/; not counted as failures"
  echo "$name: ${execs:-0} executions in ${seconds} s, $crashes crashes ($new new, $known known)"
  ;;
*)
  echo "usage: $0 replay|run BINARY INPUTS [SECONDS [--keep]]"
  exit 2
  ;;
esac
exit "$failed"
