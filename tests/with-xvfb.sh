#!/usr/bin/env bash
# Runs a command on a fresh Xvfb screen of its own: with-xvfb.sh WIDTHxHEIGHT COMMAND...
# The screen takes the first free display number, or the first free one of
# TV_TEST_DISPLAYS=FIRST-LAST when that is set (to keep clear of displays a machine uses).
# Text is drawn with the tests' pinned fonts unless FONTCONFIG_FILE names others.
set -euo pipefail
size=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

exec {fd}<> <(:)
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null || true' EXIT

# start_xvfb [:N]: the server started and its display number in `number`, or false when it
# did not come up within 10 seconds (the number taken meanwhile, say).
start_xvfb() {
    Xvfb "$@" -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        read -r -t 0.1 number <&"$fd" && return 0
        kill -0 $xvfb 2>/dev/null || break
    done
    kill $xvfb 2>/dev/null || true
    xvfb=
    return 1
}

started=
if [ -n "${TV_TEST_DISPLAYS:-}" ]; then
    for n in $(seq "${TV_TEST_DISPLAYS%-*}" "${TV_TEST_DISPLAYS#*-}"); do
        [ -e "/tmp/.X$n-lock" ] && continue
        start_xvfb ":$n" && { started=1; break; }
    done
else
    # Servers starting at the same moment can contend for one number and the loser end: it is
    # started again (a test that failed at once with "Xvfb did not start" under a full run).
    for _ in 1 2 3 4 5; do
        start_xvfb && { started=1; break; }
    done
fi
[ -n "$started" ] || { echo "Xvfb did not start${TV_TEST_DISPLAYS:+ on a display of $TV_TEST_DISPLAYS}"; exit 1; }

export DISPLAY=:$number
export FONTCONFIG_FILE=${FONTCONFIG_FILE:-$here/fonts/fonts.conf}
unset QT_QPA_PLATFORM
# Under the sanitizers, the X, GL and D-Bus libraries that a real window loads leave memory
# behind at exit; leaks of our own code are the unit tests' and the fuzz replays' business.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
"$@"
