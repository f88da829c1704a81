#!/usr/bin/env bash
# lab.sh runs a command as "already inside a lab" only in a lab's own network namespace: a
# WIZARD_LAB=1 set by hand outside is refused, and a call from inside a lab still runs.
set -u
lab=${1:?usage: lab_guard_test.sh path/to/lab.sh}
marker=$(mktemp)
trap 'rm -f "$marker"' EXIT
failed=0

# In the host's namespace: refused, and the command never runs (it would only touch a file).
rm -f "$marker"
if WIZARD_LAB=1 "$lab" sh -c "touch '$marker'" 2>/dev/null; then
  echo "FAIL: WIZARD_LAB=1 outside a lab was not refused"; failed=1
fi
if [ -e "$marker" ]; then
  echo "FAIL: the command ran outside a lab"; failed=1
fi
if WIZARD_LAB=1 "$lab" -- true 2>/dev/null; then
  echo "FAIL: WIZARD_LAB=1 outside a lab was not refused (with --)"; failed=1
fi

# --inside (the second stage of a lab's start) from outside sets nothing up and runs nothing.
if "$lab" --inside --no-default-route -- sh -c "touch '$marker'" 2>/dev/null || [ -e "$marker" ]; then
  echo "FAIL: --inside outside a fresh namespace was not refused"; failed=1
fi
if ip -o link show 2>/dev/null | grep -q labhost; then
  echo "FAIL: a lab interface was made outside a lab"; failed=1
fi

# --check tells the two apart.
if "$lab" --check; then
  echo "FAIL: --check answered yes outside a lab"; failed=1
fi
if ! "$lab" -- "$lab" --check; then
  echo "FAIL: --check answered no inside a lab"; failed=1
fi

# From inside a lab, a nested call runs in that same lab.
if ! out=$("$lab" -- sh -c "WIZARD_LAB=1 '$lab' sh -c 'ip link show labhost1 >/dev/null && echo in-lab'"); then
  echo "FAIL: a nested call from inside a lab was refused"; failed=1
elif [ "$out" != in-lab ]; then
  echo "FAIL: the nested call did not run in the lab: $out"; failed=1
fi

[ "$failed" = 0 ] && echo "lab guard: ok"
exit "$failed"
