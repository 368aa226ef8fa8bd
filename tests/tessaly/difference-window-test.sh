#!/usr/bin/env bash
# Tessaly's Difference and Split in a real window under Xvfb: the colour bars through U, then
# Ctrl+D, then Ctrl+L and a drag of the divider. Each time the picture's place on the screen
# must hold exactly what the export makes of it: the difference bright only at the bars' edges,
# where U held over 3 x 3 blocks departs from the picture, and black within the bars.
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
tessaly=$1
samples=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"
picture=$samples/bars100-small.bmp  # 160 x 120, eight bars of 20 columns, yellow the second

"$tessaly" --channel U --factor 3 --difference 4 --export "$out/expected-difference.png" "$picture"
convert "$picture" "$out/source.png"

"$tessaly" "$picture" >"$out/tessaly.log" 2>&1 &
app=$!
started "$app"
wait_for_window '^Tessaly' "$out/tessaly.log"
focus_window
# The pointer rests on the menu bar, away from the picture.
xdotool mousemove $((X + 300)) $((Y + 10))
sleep 0.5

shot() { import -window root "$out/$1.png"; }
# Pixels of two pictures that differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# A part of a shot at the picture's place: columns from..to-1 of the picture.
part() { convert "$out/$1.png" -crop "$(($3 - $2))x120+$((left + $2))+$top" +repage "$out/$1-$2-$3.png"; echo "$out/$1-$2-$3.png"; }
expected() { convert "$1" -crop "$(($3 - $2))x120+$2+0" +repage "$out/expected-$4-$2-$3.png"; echo "$out/expected-$4-$2-$3.png"; }

# Where the picture is: the yellow bar of the unprocessed picture, its columns 20 to 39, the one
# patch of yellow on the screen that is 20 x 120 (the toolbar's icons have yellow too).
shot start
bar=$(convert "$out/start.png" -fill black +opaque '#FFFF00' -define connected-components:verbose=true \
          -connected-components 4 null: | awk '$2 ~ /^20x120\+/ && $NF == "srgb(255,255,0)" {print $2}')
[ -n "$bar" ] || { echo "FAIL: no yellow bar of 20 x 120 on the screen"; exit 1; }
IFS='x+' read -r _ _ barLeft barTop <<<"$bar"
left=$((barLeft - 20))
top=$barTop
echo "yellow bar $bar: the picture at $left, $top"

failed=0
check() { [ "$2" = 0 ] || { echo "FAIL: $1 ($2 pixels differ)"; failed=1; }; }
check "the picture as opened" "$(differing "$(part start 0 160)" "$out/source.png")"

# Channels, U; then View, Difference by its key.
xdotool key alt+c
sleep 0.5
xdotool key u
sleep 1
title=$(xdotool getwindowname "$window")
[ "$title" = "U(1.6)" ] || { echo "FAIL: the title after Channels, U is '$title'"; failed=1; }
xdotool key ctrl+d
sleep 1
shot difference
check "the difference" "$(differing "$(part difference 0 160)" "$out/expected-difference.png")"
bright=$(convert "$(part difference 0 160)" -fill white +opaque black -format '%[fx:int(mean*w*h+0.5)]' info:)
echo "difference: $bright bright pixels of 19200"
[ "$bright" -gt 0 ] && [ "$bright" -lt 19200 ] || { echo "FAIL: the difference is all bright or all black"; failed=1; }

# View, Split: the source left of the divider, which starts in the window's middle, picture
# column 80 here; the line the surround's inverse.
xdotool key ctrl+l
sleep 1
shot split
check "the source left of the divider" "$(differing "$(part split 0 80)" "$(expected "$out/source.png" 0 80 source)")"
check "the difference right of it" "$(differing "$(part split 81 160)" "$(expected "$out/expected-difference.png" 81 160 difference)")"
line=$(convert "$(part split 80 81)" -format %c histogram:info:- | tr -s ' ')
echo "divider line: $line"
[[ $line == *"120: "*"#3F3F3F"* ]] || { echo "FAIL: the divider is not a line of #3F3F3F"; failed=1; }

# The divider dragged with the left button to picture column 40.
xdotool mousemove $((left + 80)) $((top + 60)) mousedown 1
sleep 0.3
xdotool mousemove $((left + 60)) $((top + 60))
sleep 0.3
xdotool mousemove $((left + 40)) $((top + 60)) mouseup 1
sleep 1
shot dragged
check "the source left of the dragged divider" "$(differing "$(part dragged 0 40)" "$(expected "$out/source.png" 0 40 source)")"
check "the difference right of it" "$(differing "$(part dragged 41 160)" "$(expected "$out/expected-difference.png" 41 160 difference)")"
echo "screenshots: $out/difference.png $out/split.png $out/dragged.png"

kill -0 "$app" || { echo "FAIL: tessaly ended"; failed=1; }
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
