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

# started PID: a process the test started, ended when the test ends, however it ends. A test
# with more to undo at its end calls end_started from its own EXIT trap.
started_pids=()
started() { started_pids+=("$1"); }
end_started() { for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap end_started EXIT

# start_window_manager: openbox on the test's display, ended with the test, once it has taken
# the screen (it names itself on the root window), or the test failed; false, with nothing
# started, when openbox is not installed.
start_window_manager() {
    command -v openbox >/dev/null || return 1
    openbox >/dev/null 2>&1 &
    started $!
    # Up to 30 seconds: a loaded machine starts it slowly; the wait ends as soon as it is up.
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null && return 0
        sleep 0.1
    done
    echo "FAIL: openbox did not take the screen"
    exit 1
}
