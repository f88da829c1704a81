#!/usr/bin/env bash
# Installs the run build into a temporary DESTDIR, checks the installed tree (programs,
# resources, the nine documents, the manual page, menu entry and icons, every desktop entry
# valid) and starts the installed wizard offscreen until its welcome page is on screen. Starting the wizard is only allowed inside the network
# lab, so this runs through tests/lab/lab.sh.
#
#   install_test.sh <lab.sh> <run build folder>
set -euo pipefail
lab=$1
build=$2
"$lab" --check || { echo "refusing to start the wizard outside the network lab" >&2; exit 3; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
source "$(dirname "$0")/first-page.sh"

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >"$stage/install.log" \
  || { cat "$stage/install.log" >&2; fail "cmake --install"; }
usr=$stage/root/usr
app=$usr/lib/hvq-540l-setup-wizard

[ -L "$usr/bin/nvr-setup-wizard" ] || fail "no bin/nvr-setup-wizard link"
[ "$(readlink -f "$usr/bin/nvr-setup-wizard")" = "$(readlink -f "$app/nvr-setup-wizard")" ] || fail "the link does not lead to the wizard"
[ -x "$app/nvr-setup-wizard" ] || fail "no wizard program"
[ -x "$app/resources/HVQ480L.app/Contents/MacOS/HVQ480L" ] || fail "no launcher in the bundle"
[ -s "$app/resources/HVQ480L.app/Contents/Resources/HVQ480L.png" ] || fail "no launcher icon"
[ -s "$app/resources/lang/EN.txt" ] && [ -s "$app/resources/lang/JP.txt" ] || fail "no language files"
[ "$(ls "$app"/resources/lang | wc -l)" -eq "$(ls "$build"/bin/resources/lang | wc -l)" ] || fail "not every language file"
for picture in install_router green_circle sa_on left_step_1; do
  [ -s "$app/resources/images/$picture.png" ] || fail "no $picture.png"
  [ -s "$app/resources/images/$picture@2x.png" ] || fail "no $picture@2x.png"
done
[ -s "$app/resources/images/search_device.gif" ] || fail "no animation"
[ "$(find "$app/resources/docs" -name '*.pdf' | wc -l)" -eq 9 ] || fail "not the nine documents"
[ -s "$usr/share/man/man1/nvr-setup-wizard.1.gz" ] || fail "no manual page"
entry=$usr/share/applications/hvq-540l-setup-wizard.desktop
[ -f "$entry" ] || fail "no menu entry"
[ -s "$usr/share/icons/hicolor/scalable/apps/hvq-540l-setup-wizard.svg" ] || fail "no scalable icon"
[ -s "$usr/share/icons/hicolor/256x256/apps/hvq-540l-setup-wizard.png" ] || fail "no 256 px icon"
for f in "$usr"/share/applications/*.desktop; do
  problems=$(desktop-file-validate "$f" 2>&1) || fail "$f: $problems"
  [ -z "$problems" ] || fail "$f: $problems"
done
grep -qx 'Exec=nvr-setup-wizard' "$entry" || fail "the menu entry does not run nvr-setup-wizard"

# The installed wizard, as an ordinary start from the menu would run it.
start_to_welcome "$usr/bin/nvr-setup-wizard" "$stage" installed_welcome
echo "installed tree and first page: ok"
