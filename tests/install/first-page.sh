# What the run and install tests share (sourced): a failure, and a start of the wizard as a start
# from the menu would run it, until its welcome page is on screen.

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_to_welcome PROGRAM WORK PICTURE [NAME=VALUE ...]: starts PROGRAM offscreen with a home of
# its own under WORK (and the settings given) and checks that it showed and drew its welcome
# page; its log stays in WORK/run.log, and the page goes to WIZARD_SCREENSHOT_DIR as PICTURE.png
# when pictures are wanted. The wizard ends by itself a second after its first page is up; it is
# stopped only when it hangs (after three minutes, the limit the C++ tests' waits have too).
start_to_welcome() {
  local program=$1 work=$2 picture=$3
  shift 3
  mkdir -p "$work/home"
  env -i HOME="$work/home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    WIZARD_FIRST_PAGE_SHOT="$work/first-page.png" "$@" \
    timeout 180 "$program" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the wizard did not end cleanly"; }
  grep -qx 'shown: WelcomeView' "$work/run.log" || { cat "$work/run.log" >&2; fail "the welcome page was not shown"; }
  [ -s "$work/first-page.png" ] || fail "the first page drew nothing"
  if [ -n "${WIZARD_SCREENSHOT_DIR:-}" ]; then
    mkdir -p "$WIZARD_SCREENSHOT_DIR" && cp "$work/first-page.png" "$WIZARD_SCREENSHOT_DIR/$picture.png"
  fi
}
