#!/usr/bin/env bash
# SIGTERM and SIGINT end every program within 5 seconds, whatever it shows: Tessaly with its
# Open dialog, Plexwick and Vorlamp with their About boxes, Dromaly's window, and Skellion with
# its message box, with its file dialog, running full screen and with the fields held. Each
# ends as the signal ends a program (status 128 + the signal), leaves no window, no file in
# its folder and none in its settings folder, and Skellion leaves the screen as it was.
#     signal-window-test.sh TESSALY PLEXWICK VORLAMP SKELLION DROMALY SAMPLES OUT
set -euo pipefail
tessaly=$(realpath "$1")
plexwick=$(realpath "$2")
vorlamp=$(realpath "$3")
skellion=$(realpath "$4")
dromaly=$(realpath "$5")
samples=$(realpath "$6")
out=${7:-$(mktemp -d)}
mkdir -p "$out"

app=
work=
cleanup() { [ -n "$app" ] && kill -KILL "$app" 2>/dev/null; [ -n "$work" ] && rm -rf "$work"; true; }
trap cleanup EXIT

failed=0
passed=0
check() { if eval "$2"; then echo "ok: $1"; passed=$((passed + 1)); else echo "FAIL: $1"; failed=$((failed + 1)); fi; }

# visible WHICH: the visible windows of WHICH ("name PATTERN" or "class PATTERN"), one a line.
visible() { xdotool search --onlyvisible --${1%% *} "${1#* }" 2>/dev/null || true; }
wait_visible() {
    for _ in $(seq 200); do [ -n "$(visible "$1")" ] && return 0; sleep 0.1; done
    return 1
}
settings() { find "$HOME/.config" -newer "$work/.start" -type f 2>/dev/null | grep -v "^$work/" | sort || true; }

# run LABEL SIGNAL WINDOW KEYS DIALOG PREPARE COMMAND...: COMMAND started in a folder of its
# own (PREPARE run there first), its window WINDOW awaited, KEYS given, the command DIALOG run
# to wait for what they open, then SIGNAL sent.
run() {
    local label=$1 signal=$2 window=$3 keys=$4 dialog=$5 prepare=$6
    shift 6
    # ONLY=REGEX runs the cases whose label matches.
    [[ $label =~ ${ONLY:-.} ]] || return 0
    work=$(mktemp -d)
    touch "$work/.start"
    (cd "$work" && eval "$prepare")
    before_files=$(cd "$work" && find . -type f | sort)
    before_screen=$(xdpyinfo | grep dimensions)
    sleep 0.1
    (cd "$work" && exec "$@") >"$out/$label-$signal.log" 2>&1 &
    app=$!
    if ! wait_visible "$window"; then
        check "$label: its window shows" false
        cat "$out/$label-$signal.log"
        kill -KILL "$app" 2>/dev/null || true
        app=
        return
    fi
    sleep 1
    first=$(visible "$window" | sed -n 1p)
    if [ -n "$keys" ]; then
        xdotool windowfocus --sync "$(visible "$window" | sed -n 1p)" 2>/dev/null || true
        # shellcheck disable=SC2086
        xdotool key --delay 300 $keys
    fi
    if [ -n "$dialog" ] && ! eval "$dialog"; then
        check "$label: the dialog '$dialog' shows" false
        kill -KILL "$app" 2>/dev/null || true
        app=
        return
    fi
    sleep 1
    local number
    number=$(kill -l "$signal")
    kill -"$signal" "$app"
    local ended=
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || { ended=1; break; }; sleep 0.1; done
    check "$label: SIG$signal ends it within 5 s" '[ -n "$ended" ]'
    [ -n "$ended" ] || kill -KILL "$app" 2>/dev/null || true
    status=0
    wait "$app" || status=$?
    app=
    check "$label: it ends as SIG$signal does (status $status)" '[ "$status" = $((128 + number)) ]'
    check "$label: no window left" '[ -z "$(visible "$window")" ]'
    check "$label: no file left in its folder" '[ "$(cd "$work" && find . -type f | sort)" = "$before_files" ]'
    local written
    written=$(settings)
    check "$label: no temporary file in the settings${written:+: $written}" \
        '! grep -E "\.lock$|\.tmp|\.[A-Za-z0-9]{6}$" <<<"$written" >/dev/null'
    check "$label: the screen is as before" '[ "$(xdpyinfo | grep dimensions)" = "$before_screen" ]'
    rm -rf "$work"
    work=
}

# Skellion's message box gone and its file dialog (a window of another size) up.
file_dialog() {
    for _ in $(seq 100); do
        local w
        w=$(visible "class ^skellion$" | sed -n 1p)
        [ -n "$w" ] && [ "$w" != "$first" ] && return 0
        sleep 0.1
    done
    return 1
}
picture="cp '$samples/scene.bmp' ."
interlace="cp '$samples/interlaceimage.bmp' ."
for signal in TERM INT; do
    run tessaly-open $signal 'name ^Tessaly' 'ctrl+o' 'wait_visible "name ^Open"' "$picture" "$tessaly" scene.bmp
    run plexwick-about $signal 'name ^Plexwick' 'alt+h a' 'wait_visible "name ^About Plexwick"' "$picture" "$plexwick" scene.bmp
    run vorlamp-about $signal 'name Vorlamp$' 'alt+h a' 'wait_visible "name ^About Vorlamp"' : "$vorlamp"
    run dromaly $signal 'class ^dromaly$' '' '' : "$dromaly"
    # An empty folder: the message box that interlaceimage.bmp is missing, then the dialog.
    run skellion-message-box $signal 'class ^skellion$' '' '' : "$skellion"
    run skellion-file-dialog $signal 'class ^skellion$' 'Return' 'file_dialog' : "$skellion"
    run skellion-unopenable $signal 'class ^skellion$' '' '' 'echo no > bad.bmp' "$skellion" bad.bmp
    run skellion-running $signal 'class ^skellion$' '' '' "$interlace" "$skellion"
    run skellion-held $signal 'class ^skellion$' 'p' '' "$interlace" "$skellion"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
