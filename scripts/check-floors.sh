#!/usr/bin/env bash
# Fails when a source of src/ or launcher/ reads a header from a higher floor of src/, or from
# another folder of its own floor. Floors, bottom up: platform; device and lang; controls;
# dialogs; steps; shell; the files directly in src/ (the program, main.cpp) above them all. The
# launcher stands beside device and lang: it may use platform only.
#
#   check-floors.sh SOURCE_ROOT BUILD_DIR [DEPS]
#   check-floors.sh --record SOURCE_ROOT BUILD_DIR    prints the record it reads, every path absolute
#
# BUILD_DIR is a run build (CMakePresets.json), brought up to date first; DEPS, when given, a file
# that holds the output of `ninja -t deps` for it, read instead (tests/floors plants faults in the
# record that --record prints).
#
# It reads what the compiler read: ninja's record of every header each object's compile opened
# (`ninja -t deps`), so every spelling of an include counts, and so do the headers a header
# includes and the custom widget headers of a .ui file (its ui_*.h includes them). That needs a
# build that compiles each source on its own (the run build; in a unity batch the compiler reads
# a whole batch at once). Every .cpp of src/ and launcher/ must be compiled there, every header
# read and every .ui's ui_*.h read, so that nothing escapes the check; a folder of src/ that is
# not in the table below fails it until it is given a floor. A source reads its own header (X.h
# beside X.cpp) before any other file of ours, so that the header is shown to compile on its own.
set -euo pipefail
usage="usage: check-floors.sh [--record] SOURCE_ROOT BUILD_DIR [DEPS]"
print_record=0
if [ "${1:-}" = --record ]; then print_record=1; shift; fi
root="$(cd "${1:?$usage}" && pwd -P)"
build="$(cd "${2:?$usage}" && pwd -P)"
if [ -n "${3:-}" ]; then
  deps="$(cat "$3")"
else
  # A record is only as new as the build: bring it up to date first (nothing to do after a build).
  ninja -C "$build" >/dev/null || { echo "floors: $build does not build"; exit 1; }
  # The objects the build makes by default as it is now (the log keeps those of deleted sources
  # too, and a build may define more than it makes).
  objects=$(ninja -C "$build" -t inputs all | grep '\.o$')
  # shellcheck disable=SC2086 # one object a word
  deps="$(cd "$build" && ninja -t deps $objects)"
fi
# "/a/b/../c/./d" -> "/a/c/d"; absolute(): a path of the record as an absolute path (the record
# may hold paths relative to the build: ccache writes them so).
paths_awk='
  function normal(path,   parts, out, n, k, i, p) {
    n = split(path, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == ".." && k > 0) { k--; continue }
      out[++k] = parts[i]
    }
    p = ""
    for (i = 1; i <= k; i++) p = p "/" out[i]
    return p
  }
  function absolute(path) { return normal(path ~ /^\// ? path : build "/" path) }'
if [ "$print_record" = 1 ]; then
  printf '%s\n' "$deps" | awk -v build="$build" "$paths_awk"'
    /^    / { $0 = "    " absolute(substr($0, 5)) }
    { print }'
  exit 0
fi
folders=()
for d in "$root"/src/*/; do folders+=("$(basename "$d")"); done
files=$(cd "$root" && find src launcher -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.ui' \) | sort)

bad=$( { printf '%s\n' "$files" | sed 's/^/FILE /'; echo "DEPS"; printf '%s\n' "$deps"; } | awk \
  -v root="$root" -v build="$build" -v folders="${folders[*]}" "$paths_awk"'
  BEGIN {
    f["platform"] = 0; f["device"] = 1; f["lang"] = 1; f["controls"] = 2; f["dialogs"] = 3
    f["steps"] = 4; f["shell"] = 5; f["launcher"] = 1; f[""] = 6
    n = split(folders, d, " ")
    for (i = 1; i <= n; i++)
      if (!(d[i] in f)) print "src/" d[i] "/: a folder of src/ without a floor (add it to scripts/check-floors.sh)"
  }
  # The path relative to the source root of a file of src/ or launcher/, or "".
  function ours(path) {
    path = absolute(path)
    if (index(path, root "/") != 1) return ""
    path = substr(path, length(root) + 2)
    return (path ~ /^(src|launcher)\//) ? path : ""
  }
  # The floor a file of the tree belongs to: "launcher", a folder of src/, or "" for a file
  # directly in src/.
  function folderOf(path,   p) {
    if (path ~ /^launcher\//) return "launcher"
    return (split(path, p, "/") >= 3) ? p[2] : ""
  }
  function name(folder) { return folder == "" ? "the files directly in src/" : (folder == "launcher" ? "launcher/" : folder "/") }
  function check(source, header,   from, to) {
    from = folderOf(source); to = folderOf(header)
    if (to == from || !(from in f)) return
    if (!(to in f)) { print source ": reads " header ", from " name(to) ", a folder without a floor"; return }
    if (to == "" || f[to] >= f[from]) print source ": reads " header " (" name(to) " is not below " name(from) ")"
  }
  $1 == "FILE" { wanted[$2] = 1; next }
  $1 == "DEPS" { indeps = 1; next }
  !indeps { next }
  /^[^ ]/ {
    # "object: #deps N, deps mtime T (VALID|STALE)" or "object: deps not found"
    source = ""; first = 1; generated = 0; own = ""
    if ($0 !~ /\(VALID\)$/) { stale = stale "\n  " $1; skip = 1 } else skip = 0
    next
  }
  /^    / {
    if (skip) next
    path = ours(substr($0, 5))
    if (first) {
      # The first file is the one compiled. Code the build generated (the code moc writes)
      # belongs to the folder of the first file of ours it reads, the header moc read; the
      # build tools outside src/ may read any floor.
      first = 0; own = ""
      if (path ~ /\.cpp$/) {
        source = path; compiled[source] = 1
        own = source; sub(/\.cpp$/, ".h", own)
        if (!(own in wanted)) own = ""
      }
      generated = (path == "" && index(absolute(substr($0, 5)), build "/") == 1)
      next
    }
    if (source == "" && generated && path != "") source = path
    if (own != "" && path != "") {
      if (path != own) print source ": reads " path " before its own header " own
      own = ""
    }
    if (source != "" && path != "") { read[path] = 1; check(source, path) }
    else if (match($0, /\/ui_[^\/]*\.h$/)) ui[substr($0, RSTART + 4, RLENGTH - 6)] = 1
  }
  END {
    if (stale != "") print "the build is not up to date (build it first); out of date:" stale
    for (file in wanted) {
      if (file ~ /\.cpp$/ && !(file in compiled)) print file ": not compiled on its own in this build"
      if (file ~ /\.h$/ && !(file in read)) print file ": never compiled in this build (include it or remove it)"
      if (file ~ /\.ui$/) {
        base = file; sub(/^.*\//, "", base); sub(/\.ui$/, "", base)
        if (!(base in ui)) print file ": its ui_" base ".h is read by no source"
      }
    }
  }' | sort -u)
if [ -n "$bad" ]; then
  echo "Includes that point up or sideways between the floors of src/, sources that do not read their own header first, or files the check cannot see:"
  echo "$bad"
  exit 1
fi
echo "floors: every include points down ($(printf '%s\n' "$files" | wc -l) files of src/ and launcher/, as compiled in $build)"
