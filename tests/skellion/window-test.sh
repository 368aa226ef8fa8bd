#!/usr/bin/env bash
# Skellion on a real 800 x 600 screen under Xvfb: the picture fills the screen, I shows the odd
# field (band 0 black), S the even field, Escape ends the program with status 0, leaves the
# screen as it was and reports on stderr how the display kept up.
set -euo pipefail
# Runs on the display that tests/with-xvfb.sh gives it.
skellion=$(realpath "$1")
samples=$(realpath "$2")
out=${3:-$(mktemp -d)}
mkdir -p "$out"
source "$(dirname "$0")/session.sh"

before=$(xdpyinfo | grep dimensions)
convert "$samples/interlaceimage.bmp" "$out/picture.png"
start_skellion "$skellion" "$samples" "$out"
sleep 1.5

failed=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failed=1; fi; }
shot() { import -window root "$out/$1.png"; }
# Differing pixels between rows of the screenshot and the same rows of the picture.
differs() {
    convert "$out/$1.png" -crop "800x$3+0+$2" +repage "$out/a.png"
    convert "$out/picture.png" -crop "800x$3+0+$2" +repage "$out/b.png"
    compare -metric AE "$out/a.png" "$out/b.png" null: 2>&1 || true
}
# The brightest value in a band of rows of the screenshot.
brightest() { convert "$out/$1.png" -crop 800x$3+0+$2 -format '%[fx:maxima]' info:; }

shot start
check "the picture fills the screen" '[ "$(differs start 0 600)" = 0 ]'
xdotool key i
sleep 0.7
shot odd
check "I: band 0 is black" '[ "$(brightest odd 0 8)" = 0 ]'
check "I: band 1 is the picture" '[ "$(differs odd 8 8)" = 0 ]'
xdotool key s
sleep 0.7
shot even
check "S: band 0 is the picture" '[ "$(differs even 0 8)" = 0 ]'
check "S: band 1 is black" '[ "$(brightest even 8 8)" = 0 ]'
stop_skellion
check "Escape ends it with status 0" '[ "$status" = 0 ]'
check "the screen is as before" '[ "$(xdpyinfo | grep dimensions)" = "$before" ]'
report=$(grep '^skellion: ' "$out/skellion.log" || true)
check "one timing report: $report" '[ "$(grep -c "^skellion: " "$out/skellion.log")" = 1 ] &&
    [[ "$report" =~ ^skellion:\ [1-9][0-9]*\ fields,\ [0-9]+\.[0-9]\ Hz,\ [0-9]+\ late$ ]]'

[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
