#!/bin/sh
# Plays the shopping street in a real window on a virtual display with a real mouse: taps on the street
# earn money, the buy button levels the bakery, a finger moving right selects the jewellery. Closing the
# window and starting again must lose nothing. The screen is kept as a picture.
#   xvfb_city.sh GAME CONTENT SAVE SHOT
# Exits 77 (skipped) only when the virtual display cannot start.
set -u
game=$1 content=$2 save=$3 shot=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null || {
    echo "xvfb-run, xdotool or import is missing" >&2
    exit 77
}
mkdir -p "$work/data"
cp "$save" "$work/data/adventure_208.txt"

cat > "$work/inner.sh" <<'INNER'
set -u
game=$1 content=$2 shot=$3 work=$4
touch "$work/display-started"

# Starts the game and sets X, Y, WIDTH and HEIGHT to its window.
start() {
    "$game" --content-dir "$content" --data-dir "$work/data" --size 540x1110 --silent 2>> "$work/game.err" &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marrowby$' | head -n 1)
    if [ -z "$window" ]; then
        echo "the game's window did not appear" >&2
        cat "$work/game.err" >&2
        kill "$pid" 2>/dev/null
        exit 1
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
    sleep 4
}
# A point of the window in thousandths of its width and height, from its upper-left corner.
at() { echo "$((X + WIDTH * $1 / 1000)) $((Y + HEIGHT * $2 / 1000))"; }
click() {
    xdotool mousemove $(at "$1" "$2")
    sleep 0.2
    xdotool click 1
    sleep 0.4
}
# Closing the window: the game hears the same quit as from the window's close button.
close() {
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    if [ "$status" != 0 ]; then
        echo "the game ended with $status when closed" >&2
        cat "$work/game.err" >&2
        exit 1
    fi
}
field() { python3 -c "import json,sys; d=json.load(open('$work/data/adventure_208.txt')); print($1)"; }

start
# A first start asks for consent; its Accept button leads on to the street.
click 500 803
sleep 4
import -window root "$work/first.png"
for i in 1 2 3 4 5 6 7 8; do click 500 740; done
click 830 935
xdotool mousemove $(at 250 450)
xdotool mousedown 1
for x in 320 420 520 620 750; do
    xdotool mousemove $(at "$x" 450)
    sleep 0.02
done
xdotool mouseup 1
sleep 2
import -window root "$shot"
close
cp "$work/first.png" "${shot%.png}_first.png"

level=$(field "d['businesses']['bakery']['level']")
money=$(field "d['currencies']['usd']['value']")
clicks=$(field "int(d['stats']['global'].get('gClickTotal', {}).get('value', 0))")
if [ "$level" != 11 ]; then
    echo "the buy button did not level the bakery (level $level)" >&2
    cat "$work/game.err" >&2
    exit 1
fi
if [ "$clicks" -lt 8 ]; then
    echo "the taps on the street did not count (clicks $clicks)" >&2
    exit 1
fi

start
sleep 1
import -window root "${shot%.png}_again.png"
close
again=$(field "d['businesses']['bakery']['level']")
left=$(field "d['currencies']['usd']['value']")
if [ "$again" != "$level" ] || ! python3 -c "import sys; sys.exit(0 if float('$left') >= float('$money') else 1)"; then
    echo "starting again lost progress: level $level -> $again, usd $money -> $left" >&2
    exit 1
fi
if grep -q '^\[error\]' "$work/game.err"; then
    echo "the game logged an error:" >&2
    cat "$work/game.err" >&2
    exit 1
fi
echo "bakery level $level, usd $money then $left"
INNER

xvfb-run -a -s "-screen 0 600x1200x24" sh "$work/inner.sh" "$game" "$content" "$shot" "$work"
status=$?
if [ ! -f "$work/display-started" ]; then
    echo "the virtual display did not start" >&2
    exit 77
fi
exit $status
