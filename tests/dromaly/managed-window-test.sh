#!/usr/bin/env bash
# Dromaly under a window manager (openbox): F to full screen and back, twice, brings the window
# back to the client area and place it had, not to a client as large as its former frame.
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
dromaly=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"

start_window_manager || { echo "skipped: openbox is not installed"; exit 0; }
"$dromaly" >"$out/dromaly.log" 2>&1 &
started $!
wait_for_window "Press 'F' to toggle full screen." "$out/dromaly.log"

failed=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failed=1; fi; }
# The client rectangle (xwininfo's: xdotool counts a reparented window's offset twice).
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                           /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x "," y " " w "x" h}'; }
key() { xdotool key --window "$window" "$1" 2>/dev/null; sleep 1.5; }

start=$(geometry)
check "a 450 x 450 client area: $start" '[ "${start#* }" = 450x450 ]'
for round in 1 2; do
    key F
    check "F covers the screen ($round): $(geometry)" '[ "$(geometry)" = "0,0 1024x768" ]'
    key f
    check "F again gives back the client area and place ($round): $(geometry)" '[ "$(geometry)" = "$start" ]'
done
import -window root "$out/managed-window.png"

[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
