# The frame of a test that plays in a real window on a virtual display, sourced at the top of its script
# after setting `screen` to the display's size (WIDTHxHEIGHT). Outside a display it checks the tools, starts
# one, runs the script again inside it and ends with the script's status; 77 (skipped) means only that the
# display could not start. Inside, the script has `work`, a folder of its own removed afterwards, and the
# functions below.

if [ -z "${VIRTUAL_DISPLAY_WORK:-}" ]; then
    command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null || {
        echo "xvfb-run, xdotool or import is missing" >&2
        exit 77
    }
    VIRTUAL_DISPLAY_WORK=$(mktemp -d)
    export VIRTUAL_DISPLAY_WORK
    trap 'rm -rf "$VIRTUAL_DISPLAY_WORK"' EXIT
    xvfb-run -a -s "-screen 0 ${screen}x24" sh "$0" "$@"
    status=$?
    if [ ! -f "$VIRTUAL_DISPLAY_WORK/display-started" ]; then
        echo "the virtual display did not start" >&2
        exit 77
    fi
    exit $status
fi

work=$VIRTUAL_DISPLAY_WORK
touch "$work/display-started"

# Says what went wrong, with what the game logged, and fails the test.
fail() {
    echo "$1" >&2
    [ -s "$work/game.err" ] && cat "$work/game.err" >&2
    exit 1
}

# Starts the command given, logging to $work/game.err, and waits for its window: sets pid, window, and X, Y,
# WIDTH and HEIGHT to the window's place and size.
start_game() {
    "$@" 2>> "$work/game.err" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Marrowby$' | head -n 1)
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null
        fail "the game's window did not appear"
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Ends the game as closing its window does, with SIGTERM, and fails unless it ends well.
end_game() {
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    [ "$status" = 0 ] || fail "the game ended with $status when closed"
}

# A point of the window in thousandths of its width and height, from its upper-left corner.
at() { echo "$((X + WIDTH * $1 / 1000)) $((Y + HEIGHT * $2 / 1000))"; }

click() {
    xdotool mousemove $(at "$1" "$2")
    sleep 0.2
    xdotool click 1
    sleep 0.4
}

# click_until TIMES X Y COMMAND...: clicks at the point until the command succeeds, giving each click two
# seconds to take effect; fails (status 1) after TIMES clicks. For a button that a slow machine may not yet
# take.
click_until() {
    clicks_left=$1 click_x=$2 click_y=$3
    shift 3
    until "$@"; do
        [ "$clicks_left" -gt 0 ] || return 1
        clicks_left=$((clicks_left - 1))
        click "$click_x" "$click_y"
        within 2 "$@" || true
    done
}

# Runs the command given every quarter of a second until it succeeds; fails after SECONDS. A deadline for a
# busy machine, not a measure of the game's speed.
within() {
    tries=$(($1 * 4))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.25
    done
}
