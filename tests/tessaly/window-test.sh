#!/usr/bin/env bash
# Tessaly in a real window under Xvfb: open a sample, press Up, read the main window's title,
# take a screenshot and look for the picture and its grey surround in it.
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
tessaly=$1
samples=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"

"$tessaly" "$samples/bars100-small.bmp" >"$out/tessaly.log" 2>&1 &
app=$!
started "$app"
wait_for_window '^Tessaly' "$out/tessaly.log"
focus_window
xdotool mousemove $((X + 200)) $((Y + 200)) click 1
sleep 0.5
xdotool key Up
sleep 1
title=$(xdotool getwindowname "$window")
import -window root "$out/tessaly-window.png"

count() { convert "$out/tessaly-window.png" -format %c histogram:info:- | grep -i "$1" | awk '{s += $1} END {print s + 0}'; }
grey=$(count '#C0C0C0 ')
yellow=$(count '#FFFF00 ')
cyan=$(count '#00FFFF ')
echo "title '$title'; pixels: surround $grey, yellow $yellow, cyan $cyan; screenshot $out/tessaly-window.png"

failed=0
[ "$title" = "None(2.0)" ] || { echo "FAIL: the title after Up should be None(2.0)"; failed=1; }
[ "$grey" -gt 10000 ] || { echo "FAIL: no grey surround"; failed=1; }
[ "$yellow" -ge 2400 ] && [ "$cyan" -ge 2400 ] || { echo "FAIL: the colour bars are not on screen"; failed=1; }
kill -0 "$app" || { echo "FAIL: tessaly ended"; failed=1; }
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
