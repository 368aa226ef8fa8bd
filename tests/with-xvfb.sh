#!/usr/bin/env bash
# Runs a command on a fresh Xvfb screen of its own: with-xvfb.sh WIDTHxHEIGHT COMMAND...
set -euo pipefail
size=$1
shift
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 10 number <&"$fd" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$number
unset QT_QPA_PLATFORM
# Under the sanitizers, the X, GL and D-Bus libraries that a real window loads leave memory
# behind at exit; leaks of our own code are the unit tests' and the fuzz replays' business.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
"$@"
