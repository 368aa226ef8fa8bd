#!/usr/bin/env bash
# dromaly PICTURE in a real window under Xvfb: a picture of two colours inside the cube shows
# points of both colours, C hides them and shows them again; a picture that cannot be read
# and a second picture end the program with a line on stderr.
set -euo pipefail
. "$(dirname "$0")/../support/window-wait.sh"
# Runs on the display that tests/with-xvfb.sh gives it.
dromaly=$(realpath "$1")
out=${2:-$(mktemp -d)}
mkdir -p "$out"

app=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; true; }
trap cleanup EXIT

failed=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failed=1; fi; }

# Two colours well inside the cube, where no face has its colour (each face has a component
# at 0 or 255): 64,128,192 on the left, 192,64,128 on the right.
first="64,128,192"
second="192,64,128"
convert -size 30x20 "xc:rgb($first)" "xc:rgb($second)" +append -type TrueColor "BMP3:$out/two.bmp"

# The number of pixels of the window within 2 of a colour in each component.
count() {
    convert "$out/$1.png" txt:- | awk -v want="$2" '
        function near(a, b) { return a - b <= 2 && b - a <= 2 }
        BEGIN { split(want, w, ",") }
        NR > 1 { split($2, c, /[(),]/)
                 if (near(c[2], w[1]) && near(c[3], w[2]) && near(c[4], w[3])) n++ }
        END { print n + 0 }'
}

"$dromaly" "$out/two.bmp" >"$out/dromaly.log" 2>&1 &
app=$!
wait_for_window "Press 'F' to toggle full screen."
shot() { import -window "$window" "$out/$1.png"; }
key() { xdotool key --window "$window" "$1" 2>/dev/null; sleep 0.5; }

shot cloud
check "points of $first: $(count cloud $first)" '[ "$(count cloud $first)" -gt 4 ]'
check "points of $second: $(count cloud $second)" '[ "$(count cloud $second)" -gt 4 ]'
key c
shot hidden
check "C hides them: $(count hidden $first) and $(count hidden $second) left" \
    '[ "$(count hidden $first)" = 0 ] && [ "$(count hidden $second)" = 0 ]'
key C
shot shown
check "C again shows them" '[ "$(count shown $first)" = "$(count cloud $first)" ]'
xdotool key --window "$window" Escape 2>/dev/null || true
status=0
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
wait "$app" || status=$?
app=
check "Escape ends it with status 0" '[ "$status" = 0 ]'

status=0
"$dromaly" "$out/none.bmp" 2>"$out/none.log" || status=$?
check "a missing picture: status $status, $(cat "$out/none.log")" \
    '[ "$status" = 1 ] && [ "$(cat "$out/none.log")" = "dromaly: cannot open $out/none.bmp: no such file" ]'
status=0
"$dromaly" "$out/two.bmp" "$out/two.bmp" 2>"$out/two.log" || status=$?
check "two pictures: status $status" '[ "$status" = 2 ] && [ -s "$out/two.log" ]'

[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
