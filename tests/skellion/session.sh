# Sourced by Skellion's window tests: starts the program in a folder of its own holding
# interlaceimage.bmp, and ends it with Escape.
#     start_skellion SKELLION SAMPLES OUT   the window is up; stderr goes to OUT/skellion.log
#     stop_skellion                         Escape; the exit status in $status

app=
work=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; [ -n "$work" ] && rm -rf "$work"; true; }
trap cleanup EXIT

start_skellion() {
    work=$(mktemp -d)
    cp "$2/interlaceimage.bmp" "$work/"
    (cd "$work" && exec "$1") >"$3/skellion.log" 2>&1 &
    app=$!
    timeout 20 xdotool search --sync --onlyvisible --class '^skellion$' >/dev/null ||
        { echo "FAIL: no window"; cat "$3/skellion.log"; exit 1; }
}

stop_skellion() {
    xdotool key Escape
    status=0
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    wait "$app" || status=$?
    app=
}
