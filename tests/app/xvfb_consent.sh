#!/bin/sh
# The game's first start in a real window on a virtual display: the privacy window comes up over the
# splash screen, a real mouse click on its accept button lets the game on into the city, and a second start
# does not ask again. Pictures of both starts are kept.
#   xvfb_consent.sh GAME CONTENT FIRST_SHOT SECOND_SHOT
# Exits 77 (skipped) only when the virtual display cannot start.
set -u
game=$1 content=$2 first=$3 second=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null || {
    echo "xvfb-run, xdotool or import is missing" >&2
    exit 77
}

cat > "$work/inner.sh" <<'INNER'
set -u
game=$1 content=$2 first=$3 second=$4 work=$5
touch "$work/display-started"
consent() { grep -o '"gdpr":"[A-Za-z]*"' "$work/data/tarnol_stats.txt" 2>/dev/null; }

start() {
    "$game" --content-dir "$content" --data-dir "$work/data" --size 540x1110 2>> "$work/game.err" &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marrowby$' | head -n 1)
    if [ -z "$window" ]; then
        echo "the game's window did not appear" >&2
        cat "$work/game.err" >&2
        kill "$pid" 2>/dev/null
        exit 1
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
stop() {
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    if [ "$status" != 0 ]; then
        echo "the game ended with $status after SIGTERM" >&2
        cat "$work/game.err" >&2
        exit 1
    fi
}

start
sleep 4
if [ "$(consent)" != '"gdpr":"NeedToAsk"' ]; then
    echo "the first start is not asking for consent: $(consent)" >&2
    exit 1
fi
import -window root "$first"
# The accept button sits in the middle, 80.5 % of the window's height below its top edge.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 805 / 1000))
sleep 0.3
xdotool click 1
for i in 1 2 3 4 5 6 7 8 9 10; do
    [ "$(consent)" = '"gdpr":"Confirmed"' ] && break
    sleep 0.5
done
if [ "$(consent)" != '"gdpr":"Confirmed"' ]; then
    echo "the click did not reach the accept button: $(consent)" >&2
    cat "$work/game.err" >&2
    exit 1
fi
sleep 3
stop

start
sleep 5
import -window root "$second"
stop
if [ "$(consent)" != '"gdpr":"Confirmed"' ]; then
    echo "the second start changed the consent: $(consent)" >&2
    exit 1
fi
if [ -s "$work/game.err" ]; then
    echo "the game complained:" >&2
    cat "$work/game.err" >&2
    exit 1
fi
INNER

xvfb-run -a -s "-screen 0 1080x1920x24" sh "$work/inner.sh" "$game" "$content" "$first" "$second" "$work"
status=$?
if [ ! -f "$work/display-started" ]; then
    echo "the virtual display did not start" >&2
    exit 77
fi
exit $status
