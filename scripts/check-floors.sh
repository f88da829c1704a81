#!/usr/bin/env bash
# Fails when a source file (or a .ui file's custom widget header) includes a header from a higher floor of src/, or from another folder
# of its own floor. Floors, bottom up: platform; device and lang; controls; dialogs; steps; shell.
# The build links each folder's library only to the ones below it; this check keeps the
# includes honest too, since every library sees the whole of src/ as its include root.
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root"
bad=$(grep -rnoE '(#include "|<header>)(platform|device|lang|controls|dialogs|steps|shell)/' src launcher | awk -F: '
  BEGIN { f["platform"]=0; f["device"]=1; f["lang"]=1; f["controls"]=2; f["dialogs"]=3; f["steps"]=4; f["shell"]=5
          f["launcher"]=1 }
  { n = split($1, p, "/"); from = (p[1] == "launcher") ? "launcher" : p[2]
    to = $3; sub(/^(#include "|<header>)/, "", to); sub(/\/$/, "", to)
    if ((from in f) && (to in f) && from != to && f[to] >= f[from]) print $1 ":" $2 ": includes " to "/" }')
if [ -n "$bad" ]; then
  echo "Includes that point up or sideways between the floors of src/:"
  echo "$bad"
  exit 1
fi
echo "floors: every include points down"
