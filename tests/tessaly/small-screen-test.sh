#!/usr/bin/env bash
# Tessaly on an 800 x 600 screen, under a window manager when openbox is installed and without
# one otherwise: the whole window, frame and status bar, lies on the screen, and resting the
# pointer on the toolbar's About button (the longest prompt) leaves its size alone.
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
tessaly=$1
samples=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"

if start_window_manager; then
    manager=openbox
else
    manager="no window manager (openbox is not installed)"
fi
"$tessaly" "$samples/scene.bmp" >"$out/tessaly.log" 2>&1 &
started $!
wait_for_window '^Tessaly' "$out/tessaly.log"
sleep 0.5

# The client rectangle (xwininfo's: xdotool counts a reparented window's offset twice).
client() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                  /Width:/ {w=$NF} /Height:/ {h=$NF} END {print "X=" x " Y=" y " WIDTH=" w " HEIGHT=" h}'
}
# The outer rectangle: the client's and the frame extents that the window manager reports.
outer() {
    eval "$(client)"
    local extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
    echo "$((X - l)) $((Y - t)) $((X + WIDTH + r)) $((Y + HEIGHT + b))"
}
read -r sw sh < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')
read -r left top right bottom < <(outer)
echo "$manager; screen ${sw}x${sh}; window from ($left, $top) to ($right, $bottom)"

failed=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failed=1; fi; }
check "the window lies on the screen" '[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$sw" ] && [ "$bottom" -le "$sh" ]'

eval "$(client)"
before="$WIDTH x $HEIGHT"
# The About button is the last one on the toolbar, under the menu bar.
for x in $(seq 10 20 213); do xdotool mousemove $((X + x)) $((Y + 34)); sleep 0.05; done
xdotool mousemove $((X + 213)) $((Y + 34))
sleep 1
import -window root "$out/small-screen.png"
eval "$(client)"
check "the About button's prompt leaves the size alone: $before, then $WIDTH x $HEIGHT" '[ "$before" = "$WIDTH x $HEIGHT" ]'
read -r left top right bottom < <(outer)
check "and the window on the screen" '[ "$right" -le "$sw" ] && [ "$bottom" -le "$sh" ]'
echo "screenshot $out/small-screen.png"

[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
