#!/bin/sh
# Plays the engine's test square in a real window on a virtual display: a real mouse click on the Wave
# button must reach the game, and the screen is kept as a picture.
#   xvfb_demo.sh GAME CONTENT SHOT
# Exits 77 (skipped) only when the virtual display cannot start.
set -u
game=$1 content=$2 shot=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null || {
    echo "xvfb-run, xdotool or import is missing" >&2
    exit 77
}

cat > "$work/inner.sh" <<'INNER'
set -u
game=$1 content=$2 shot=$3 work=$4
touch "$work/display-started"
"$game" --content-dir "$content" --scene EngineDemo --data-dir "$work/data" --size 540x1110 \
    2> "$work/game.err" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marrowby$' | head -n 1)
if [ -z "$window" ]; then
    echo "the game's window did not appear" >&2
    cat "$work/game.err" >&2
    kill "$pid" 2>/dev/null
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 3
# The Wave button sits in the middle, 7.6 % of the window's height above its bottom edge.
x=$((X + WIDTH / 2))
y=$((Y + HEIGHT - HEIGHT * 76 / 1000))
xdotool mousemove "$x" "$y"
sleep 0.3
xdotool click 1
for i in 1 2 3 4 5 6 7 8 9 10; do
    [ -f "$work/data/demo_taps.txt" ] && break
    sleep 0.5
done
sleep 0.5
import -window root "$shot"
kill -TERM "$pid"
wait "$pid"
status=$?
taps=$(cat "$work/data/demo_taps.txt" 2>/dev/null)
if [ "$taps" != 1 ]; then
    echo "the click did not reach the Wave button (taps: '${taps}')" >&2
    cat "$work/game.err" >&2
    exit 1
fi
if [ "$status" != 0 ]; then
    echo "the game ended with $status after SIGTERM" >&2
    cat "$work/game.err" >&2
    exit 1
fi
if [ -s "$work/game.err" ]; then
    echo "the game complained:" >&2
    cat "$work/game.err" >&2
    exit 1
fi
INNER

xvfb-run -a -s "-screen 0 1080x1920x24" sh "$work/inner.sh" "$game" "$content" "$shot" "$work"
status=$?
if [ ! -f "$work/display-started" ]; then
    echo "the virtual display did not start" >&2
    exit 77
fi
exit $status
