#!/usr/bin/env bash
# Fails when a file of src/ or launcher/ includes a header from a higher floor of src/, or from
# another folder of its own floor. Floors, bottom up: platform; device and lang; controls; dialogs;
# steps; shell. The launcher stands beside device and lang: it may use platform only.
# The build links each folder's library only to the ones below it; this check keeps the
# includes honest too, since every library sees the whole of src/ as its include root.
#
# Every include counts: "..." and <...>, any spacing around "#" and "include", paths with "." and
# "..", and the header each custom widget of a .ui file names (local or global). A quoted path is
# looked up beside the including file first, as the compiler does, then from src/; an angle path
# from src/. A folder of src/ that is not in the table below fails the check until it is given
# a floor, and so does an include of one.
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$root"
shopt -s nullglob
folders=()
for d in src/*/; do folders+=("$(basename "$d")"); done
sources=$(find src launcher -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.ui' \) | sort)
bad=$(printf '%s\n' "$sources" | awk -v folders="${folders[*]}" '
  BEGIN {
    f["platform"] = 0; f["device"] = 1; f["lang"] = 1; f["controls"] = 2; f["dialogs"] = 3
    f["steps"] = 4; f["shell"] = 5; f["launcher"] = 1
    n = split(folders, d, " ")
    for (i = 1; i <= n; i++) {
      present[d[i]] = 1
      if (!(d[i] in f)) print "src/" d[i] "/: a folder of src/ without a floor (add it to scripts/check-floors.sh)"
    }
  }
  # "a/b/../c/./d" -> "a/c/d"; a path that climbs above its start keeps a leading "..".
  function normal(path,   parts, out, n, k, i) {
    n = split(path, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
      out[++k] = parts[i]
    }
    path = ""
    for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
    return path
  }
  function exists(path,   line, ok) {
    ok = (getline line < path) >= 0
    close(path)
    return ok
  }
  # The src/ folder a path of the tree lies in ("" when it lies elsewhere or directly in src/).
  function folderOf(path,   p) {
    if (split(path, p, "/") >= 3 && p[1] == "src") return p[2]
    return ""
  }
  # The src/ folder an include names, as the compiler would find it.
  # System and library headers lie elsewhere and give "".
  function target(file, name, quoted,   dir, local, fromRoot) {
    dir = file; sub(/\/[^\/]*$/, "", dir)
    local = normal(dir "/" name)
    if (quoted && exists(local)) return folderOf(local)
    fromRoot = normal("src/" name)
    if (exists(fromRoot)) return folderOf(fromRoot)
    # Not there (yet): judged by the folder of src/ it names.
    if (quoted && name ~ /^\.\.\// && folderOf(local) in present) return folderOf(local)
    return (folderOf(fromRoot) in present) ? folderOf(fromRoot) : ""
  }
  function check(file, lineNo, name, quoted,   from, to) {
    from = (file ~ /^launcher\//) ? "launcher" : folderOf(file)
    if (from == "") return # the programs themselves (src/main.cpp) may use every floor
    to = target(file, name, quoted)
    if (to == "" || to == from) return
    if (!(to in f)) { print file ":" lineNo ": includes " name ", from " to "/, a folder without a floor"; return }
    if (f[to] >= f[from]) print file ":" lineNo ": includes " name " (" to "/ is not below " from "/)"
  }
  {
    file = $0; lineNo = 0
    while ((getline line < file) > 0) {
      lineNo++
      if (file ~ /\.ui$/) {
        rest = line
        while (match(rest, /<header[^>]*>[^<]*<\/header>/)) {
          tag = substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH)
          quoted = (tag !~ /location *= *"global"/)
          sub(/^<header[^>]*>[ \t]*/, "", tag); sub(/[ \t]*<\/header>$/, "", tag)
          check(file, lineNo, tag, quoted)
        }
      } else if (match(line, /^[ \t]*#[ \t]*include[ \t]*["<][^">]*[">]/)) {
        inc = substr(line, RSTART, RLENGTH)
        quoted = (inc ~ /"[^"]*"$/)
        sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", inc); sub(/[">]$/, "", inc)
        check(file, lineNo, inc, quoted)
      }
    }
    close(file)
  }')
if [ -n "$bad" ]; then
  echo "Includes that point up or sideways between the floors of src/:"
  echo "$bad"
  exit 1
fi
echo "floors: every include points down"
