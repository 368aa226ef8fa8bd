#!/usr/bin/env bash
# Tessaly in a real window under Xvfb, on a picture that opens but whose processed picture
# cannot be made (8-bit, 100,000,000 x 1): choosing a channel reports the failure in one
# message box, after the paint; the window shows its grey surround, and the program lives on
# after OK.
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
tessaly=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"

cleanup() { kill "$app" 2>/dev/null || true; rm -f "$out/wide.bmp"; }
trap cleanup EXIT

# The picture: headers, a grey colour table and one row of zeros, left sparse on disk.
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
width=100000000
offset=$((14 + 40 + 1024))
{
    printf BM; le32 $((offset + width)); le32 0; le32 $offset
    le32 40; le32 $width; le32 1; le16 1; le16 8; le32 0; le32 $width; le32 2835; le32 2835; le32 256; le32 256
    for i in $(seq 0 255); do le32 $((i * 0x010101)); done
} >"$out/wide.bmp"
truncate -s $((offset + width)) "$out/wide.bmp"

messages() { { xdotool search --onlyvisible --name "^Message\$" 2>/dev/null || true; } | wc -l; }

"$tessaly" "$out/wide.bmp" >"$out/tessaly.log" 2>&1 &
app=$!
wait_for_window '^Tessaly' "$out/tessaly.log" 30
xdotool windowfocus --sync "$window"
xdotool key alt+c
sleep 0.5
xdotool key y
timeout 30 xdotool search --sync --onlyvisible --name '^Message$' >/dev/null || true
sleep 2
shown=$(messages)
import -window root "$out/paint-failure-message.png"
box=$({ xdotool search --onlyvisible --name "^Message\$" || true; } | sed -n 1p)
[ -n "$box" ] && { xdotool windowfocus --sync "$box"; xdotool key Return; }
sleep 2
after=$(messages)
import -window root "$out/paint-failure-after.png"
echo "message boxes while reporting $shown, after OK $after; screenshots in $out"

failed=0
[ "$shown" -eq 1 ] || { echo "FAIL: one message box expected, $shown shown"; failed=1; }
[ "$after" -eq 0 ] || { echo "FAIL: $after message boxes after OK"; failed=1; }
kill -0 "$app" 2>/dev/null || { echo "FAIL: tessaly ended"; cat "$out/tessaly.log"; failed=1; }
if grep -q "active painter" "$out/tessaly.log"; then echo "FAIL: a message box ran inside a paint"; failed=1; fi
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
