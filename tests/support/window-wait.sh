# Sourced by the window tests. They run under pipefail, so a pipe's reader reads to the end
# (sed -n 1p, grep >/dev/null): head or grep -q would leave the writer dying of a closed pipe.

# wait_for_window PATTERN [LOG] [SECONDS]: the program's window found once it shows (in
# `window`), or the test failed with the program's log.
wait_for_window() {
    window=$(timeout "${3:-20}" xdotool search --sync --onlyvisible --name "$1" | sed -n 1p)
    if [ -z "$window" ]; then
        echo "FAIL: no window"
        [ -n "${2:-}" ] && cat "$2"
        exit 1
    fi
    sleep 1
}

# focus_window: the window focused, and its place read into X, Y, WIDTH and HEIGHT.
focus_window() {
    xdotool windowfocus --sync "$window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
