#!/usr/bin/env bash
# The three window programs under Xvfb with a FIFO as their settings file: each opens its window
# (Tessaly and Plexwick on a picture, which they would add to the recent-file list), and the FIFO
# stays a FIFO, never opened.
set -euo pipefail
# Runs on the display that tests/with-xvfb.sh gives it.
tessaly=$1
plexwick=$2
vorlamp=$3
samples=$4
out=${5:-$(mktemp -d)}
mkdir -p "$out"
unset XDG_CONFIG_HOME

app=
cleanup() { [ -z "$app" ] || kill "$app" 2>/dev/null || true; }
trap cleanup EXIT

failed=0
check() {
    local name=$1 program=$2
    shift 2
    local home="$out/home-$name"
    local folder="$home/.config/Local AppWizard-Generated Applications"
    rm -rf "$home"
    mkdir -p "$folder"
    mkfifo "$folder/$name.conf"
    HOME=$home "$program" "$@" >"$out/$name.log" 2>&1 &
    app=$!
    if timeout 20 xdotool search --sync --onlyvisible --name "$name" >/dev/null; then
        echo "$name: window open"
    else
        echo "FAIL: $name opened no window with a FIFO as its settings file"
        failed=1
    fi
    sleep 0.5
    [ -p "$folder/$name.conf" ] || { echo "FAIL: $name replaced its FIFO settings file"; failed=1; }
    kill -0 "$app" 2>/dev/null || { echo "FAIL: $name ended"; cat "$out/$name.log"; failed=1; }
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
}

check Tessaly "$tessaly" "$samples/bars100-small.bmp"
check Plexwick "$plexwick" "$samples/bars100-small.bmp"
check Vorlamp "$vorlamp"
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, 1 failed"; exit 1; }
