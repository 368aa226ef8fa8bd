#!/usr/bin/env bash
# The pixel readout in a real window under openbox, on a small screen or a scaled desktop: the
# pointer moved from one picture pixel to another changes what the status bar shows, so its
# readout pane is there and follows the pointer.
#     readout-window-test.sh PROGRAM PICTURE OUT   (QT_SCALE_FACTOR as the test sets it)
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
program=$1
picture=$2
out=$3
mkdir -p "$out"
name=$(basename "$program")

start_window_manager || { echo "skipped: openbox is not installed"; exit 0; }
HOME=$out "$program" "$picture" >"$out/$name.log" 2>&1 &
started $!
wait_for_window "^${name^}" "$out/$name.log"
focus_window
scale=${QT_SCALE_FACTOR:-1}

# The status bar's row, the bottom of the client area (the readout's text and nothing that the
# pointer's place changes but it).
bar=$((30 * scale))
strip() {
    sleep 0.5
    import -window root -crop "${WIDTH}x${bar}+${X}+$((Y + HEIGHT - bar))" "$out/$1.png"
}
# Two pixels of the picture a few apart near the middle of the window, where the picture lies.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
strip first
xdotool mousemove $((X + WIDTH / 2 + 7)) $((Y + HEIGHT / 2 + 5))
strip second
changed=$(compare -metric AE "$out/first.png" "$out/second.png" null: 2>&1 || true)
echo "$name on ${WIDTH}x${HEIGHT} at scale $scale: $changed pixels of the status bar changed"
if [ "${changed%% *}" -gt 20 ]; then
    echo "1 passed, 0 failed"
else
    echo "FAIL: the readout did not follow the pointer (see $out/first.png, $out/second.png)"
    echo "0 passed, 1 failed"
    exit 1
fi
