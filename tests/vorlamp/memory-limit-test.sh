#!/usr/bin/env bash
# vorlamp --render under address-space limits (ulimit -v) from 84 to 150 MB, the band where Qt's
# painting helper threads could not be made and the render waited for them for ever: every run
# ends, with status 0 and a BMP, or with status 1 and one line saying why, and nothing else. Each
# run has a bound of its own (timeout), so a render that waits cannot hang the test. Below the
# band the system's libraries fail to load or to read their configuration before the program can
# say anything.
set -uo pipefail
vorlamp=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"

failed=0
for megabytes in $(seq 84 6 150); do
    rm -f "$out/render.bmp"
    (ulimit -v $((megabytes * 1024)); exec timeout 60 "$vorlamp" --render "$out/render.bmp" --size 640x480) \
        >"$out/render.log" 2>&1
    status=$?
    reason=$(grep -m 1 '^vorlamp: ' "$out/render.log" || true)
    echo "$megabytes MB: status $status ${reason:+($reason)}"
    case $status in
        0) [ "$(head -c 2 "$out/render.bmp" 2>/dev/null)" = BM ] || { echo "FAIL: status 0 without a picture"; failed=1; } ;;
        1) [ -n "$reason" ] || { echo "FAIL: status 1 without a reason"; failed=1; }
           [ "$(wc -l <"$out/render.log")" -eq 1 ] || { echo "FAIL: more than the reason"; cat "$out/render.log"; failed=1; } ;;
        124) echo "FAIL: the render was still waiting after 60 s"; failed=1 ;;
        *) echo "FAIL: status $status"; cat "$out/render.log"; failed=1 ;;
    esac
done
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
