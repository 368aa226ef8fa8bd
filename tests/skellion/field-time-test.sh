#!/usr/bin/env bash
# How long Skellion holds each field, seen on a real 800 x 600 screen under Xvfb: with
# interlacing on and the alternation running, a pixel of band 0 turns black and back at every
# flip. At 5, 2 and 1 blanks per field the fields must last 5, 2 and 1 refresh periods, so the
# lengths at 5 and 2 blanks are 5.0 and 2.0 times the length at 1 blank (within 15 %). Ratios,
# not times: the refresh period itself is the display's business. A busy machine can stall
# any round, so a round that misses is measured again, up to five rounds. On exit the
# program's own report must give the refresh rate that the fields at 1 blank showed (within
# 15 %) and at least the fields seen.
set -euo pipefail
# Runs on the display that tests/with-xvfb.sh gives it.
skellion=$(realpath "$1")
samples=$(realpath "$2")
timer=$(realpath "$3")
out=${4:-$(mktemp -d)}
mkdir -p "$out"
source "$(dirname "$0")/session.sh"

start_skellion "$skellion" "$samples" "$out"
sleep 1
xdotool key i p
sleep 0.5

# "FIELDS MILLISECONDS" of band 0 at the current rate, after the rate has settled.
measure() { sleep 0.3; "$timer" 400 4 "$1"; }
keys() { for _ in $(seq "$2"); do xdotool key "$1"; done; }
# Whether a ratio lies within 15 % of what it should be.
near() { awk -v r="$1" -v want="$2" 'BEGIN { exit !(r >= want * 0.85 && r <= want * 1.15) }'; }

passed=0
for round in 1 2 3 4 5; do
    read -r n5 t5 < <(measure 2.0)    # 5 blanks, the start rate
    keys Down 3
    read -r n2 t2 < <(measure 1.2)
    keys Down 1
    read -r n1 t1 < <(measure 1.0)
    keys Up 4
    if [ "$n1" -lt 8 ] || [ "$n2" -lt 8 ] || [ "$n5" -lt 8 ]; then
        echo "round $round: too few fields seen ($n5, $n2, $n1)"
        continue
    fi
    r5=$(awk -v a="$t5" -v b="$t1" 'BEGIN { printf "%.2f", a / b }')
    r2=$(awk -v a="$t2" -v b="$t1" 'BEGIN { printf "%.2f", a / b }')
    echo "round $round: 5 blanks $t5 ms ($n5 fields), 2 blanks $t2 ms ($n2), 1 blank $t1 ms ($n1); ratios $r5 and $r2"
    if near "$r5" 5 && near "$r2" 2; then
        passed=1
        break
    fi
done

stop_skellion

failed=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failed=1; fi; }
check "fields last 5, 2 and 1 refresh periods" '[ "$passed" -eq 1 ]'
report=$(grep '^skellion: ' "$out/skellion.log" || true)
read -r fields hertz < <(sed -E 's/^skellion: ([0-9]+) fields, ([0-9.]+) Hz.*/\1 \2/' <<<"$report")
check "the report's $hertz Hz is the rate of fields at 1 blank, $t1 ms" 'near "$(awk -v h="$hertz" -v t="$t1" "BEGIN { print h * t / 1000 }")" 1'
check "the report counts $fields fields, at least the $((n5 + n2 + n1)) seen" '[ "$fields" -ge $((n5 + n2 + n1)) ]'

[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
