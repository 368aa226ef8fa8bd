#!/usr/bin/env bash
# Dromaly in a real window under Xvfb: its title, class, process id and theme icon, its 450 x 450
# client area, Space starting and stopping the turning, a left-button drag turning the cube as
# the arrow keys do, F to full screen and back to the former rectangle, Escape ending it with
# status 0.
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
dromaly=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"

app=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; true; }
trap cleanup EXIT

# The icon as an installed theme has it, found through XDG_DATA_DIRS.
icons=$out/data/icons/hicolor/48x48/apps
mkdir -p "$icons"
cp "$(dirname "$0")/../../desktop/icons/dromaly.png" "$icons/"
XDG_DATA_DIRS=$out/data "$dromaly" >"$out/dromaly.log" 2>&1 &
app=$!
wait_for_window "Press 'F' to toggle full screen."

failed=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failed=1; fi; }
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                           /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x "," y " " w "x" h}'; }
shot() { import -window root "$out/$1.png"; }
same() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true)" = 0 ]; }
key() { xdotool key --window "$window" "$1" 2>/dev/null; sleep "${2:-0.5}"; }

check "title" '[ "$(xdotool getwindowname "$window")" = "Press '"'"'F'"'"' to toggle full screen." ]'
check "class dromaly" '[ "$(xprop -id "$window" WM_CLASS)" = "WM_CLASS(STRING) = \"dromaly\", \"dromaly\"" ]'
check "its process id" '[ "$(xprop -id "$window" _NET_WM_PID)" = "_NET_WM_PID(CARDINAL) = $app" ]'
check "the theme's 48 x 48 icon" 'xprop -id "$window" _NET_WM_ICON | grep "Icon (48 x 48)" >/dev/null'
start=$(geometry)
check "450 x 450 client area at (100, 100): $start" '[ "$start" = "100,100 450x450" ]'
shot still1; sleep 0.5; shot still2
check "paused at start" 'same still1 still2'
key space 0.3
shot turning1; sleep 0.3; shot turning2
check "Space starts the turning" '! same turning1 turning2'
key space 0.3
shot stopped1; sleep 0.5; shot stopped2
check "Space stops it again" 'same stopped1 stopped2'
# 60 pixels right and 30 down turn as far as 20 Right and 10 Down presses (0.5 degree a
# pixel, 1.5 a press), so 20 Left and 10 Up presses bring the picture back.
drag() {
    xdotool mousemove --window "$window" 200 200 mousedown "$1" mousemove --window "$window" 260 230 mouseup "$1"
    sleep 0.5
}
shot undragged
drag 1
shot dragged
check "a left-button drag turns the cube" '! same undragged dragged'
xdotool key --window "$window" --delay 20 $(printf 'Left %.0s' $(seq 20)) $(printf 'Up %.0s' $(seq 10)) 2>/dev/null
sleep 0.5
shot keyed
check "20 Left and 10 Up presses turn it back" 'same undragged keyed'
drag 3
shot rightdragged
check "a right-button drag does nothing" 'same undragged rightdragged'
key f 1
check "F covers the screen: $(geometry)" '[ "$(geometry)" = "0,0 1024x768" ]'
key f 1
check "F again restores the former rectangle: $(geometry)" '[ "$(geometry)" = "$start" ]'
xdotool key --window "$window" Escape 2>/dev/null || true
status=0
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
wait "$app" || status=$?
app=
check "Escape ends it with status 0" '[ "$status" = 0 ]'

[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
