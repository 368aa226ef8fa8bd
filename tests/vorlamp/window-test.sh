#!/usr/bin/env bash
# Vorlamp in a real window under Xvfb: choose Red from the Colours menu, open Set Colours,
# press Fix luminance, take a screenshot and look for the corrected swatch and the dialog.
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
vorlamp=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"

"$vorlamp" >"$out/vorlamp.log" 2>&1 &
app=$!
started "$app"
wait_for_window 'Vorlamp$' "$out/vorlamp.log"
title=$(xdotool getwindowname "$window")
focus_window
xdotool mousemove $((X + 200)) $((Y + 300)) click 1
sleep 0.3
# Colours, Red; then View, Set Colours...
xdotool key alt+c
sleep 0.5
xdotool key r
sleep 0.5
xdotool key alt+v
sleep 0.5
xdotool key s
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Set Colour$' | sed -n 1p)
[ -n "$dialog" ] || { echo "FAIL: no Set Colour dialog"; cat "$out/vorlamp.log"; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$dialog"
xdotool key alt+l
sleep 1
import -window root "$out/vorlamp-window.png"

count() { convert "$out/vorlamp-window.png" -format %c histogram:info:- | { grep -i "$1" || true; } | awk '{s += $1} END {print s + 0}'; }
# Red dimmed by Fix luminance, (0.59736, 0, 0), is the byte 152 in the swatch; red itself 255.
fixed=$(count '#980000 ')
red=$(count '#FF0000 ')
echo "title '$title'; pixels: fixed red $fixed, full red $red; screenshot $out/vorlamp-window.png"

failed=0
[ "$title" = "Untitled - Vorlamp" ] || { echo "FAIL: the title should be 'Untitled - Vorlamp'"; failed=1; }
[ "$fixed" -gt 5000 ] || { echo "FAIL: no swatch of the corrected red"; failed=1; }
[ "$red" -lt 100 ] || { echo "FAIL: the full red is still shown"; failed=1; }
xdotool key Escape
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Set Colour$' || true)" ] || { echo "FAIL: Escape left the dialog open"; failed=1; }
kill -0 "$app" || { echo "FAIL: vorlamp ended"; failed=1; }
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
