#!/usr/bin/env bash
# Plexwick in a real window under Xvfb: open the colour bars, maximise their window, press
# Ctrl+I and Up, choose 2x Magnification from the View menu, take a screenshot and read the
# bands in it: picture rows 0, 2, 4 ... showing, 2 screen rows each, and rows 1, 3, 5 ... black,
# centred on the grey surround.
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
plexwick=$1
samples=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"

"$plexwick" "$samples/bars100-small.bmp" >"$out/plexwick.log" 2>&1 &
app=$!
started "$app"
wait_for_window '^Plexwick' "$out/plexwick.log"
focus_window
# A double click on the document window's title bar maximises it, so the 2x picture fits.
xdotool mousemove $((X + 150)) $((Y + 60)) click --repeat 2 1
sleep 0.7
xdotool key ctrl+i
sleep 0.5
xdotool key Up
sleep 0.5
xdotool key alt+v
sleep 0.7
xdotool key 2
sleep 1
title=$(xdotool getwindowname "$window")
shot="$out/plexwick-window.png"
import -window root "$shot"

# Below the menus and the toolbar (whose icons have yellow in them): the document area.
area="$out/area.png"
convert "$shot" -crop "${WIDTH}x$((HEIGHT - 90))+$X+$((Y + 80))" +repage "$area"
count() { convert "$area" -format %c histogram:info:- | grep -i "$1" | awk '{s += $1} END {print s + 0}'; }
grey=$(count '#C0C0C0 ')
yellow=$(count '#FFFF00 ')
# Where the yellow bar is, and the colours down the middle of it from its top.
read -r bw bh bx by <<<"$(convert "$area" -fill black +opaque '#FFFF00' -format '%@' info: | tr 'x+' '  ')"
column=$(convert "$area" -crop "1x$((bh + 4))+$((bx + bw / 2))+$by" +repage txt:- | awk 'NR > 1 {print $3}' | tr '\n' ' ')
echo "title '$title'; pixels: surround $grey, yellow $yellow; yellow bar ${bw}x$bh at ($bx, $by); screenshot $shot"

failed=0
[[ "$title" == Plexwick*bars100-small.bmp* ]] || { echo "FAIL: title"; failed=1; }
[ "$grey" -gt 10000 ] || { echo "FAIL: no grey surround"; failed=1; }
# 2x: the bar is 40 wide; picture rows 0..118 span 238 screen rows, half of them black.
[ "$yellow" -eq $((40 * 240 / 2)) ] || { echo "FAIL: $yellow yellow pixels, not half of a 40 x 240 bar"; failed=1; }
[ "$bw" -eq 40 ] && [ "$bh" -eq 238 ] || { echo "FAIL: the yellow bar is not 40 x 238"; failed=1; }
expected=""
for ((i = 0; i < bh + 4; ++i)); do
    if ((i >= 240)); then expected+="#C0C0C0 "
    elif (((i / 2) % 2 == 0)); then expected+="#FFFF00 "
    else expected+="#000000 "; fi
done
[ "$column" = "$expected" ] || { echo "FAIL: the rows down the bar are not 2-row bands of yellow and black"; echo "$column" | head -c 400; echo; failed=1; }
kill -0 "$app" || { echo "FAIL: plexwick ended"; failed=1; }
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
