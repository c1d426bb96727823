#!/bin/sh
# Plays the shopping street in a real window on a virtual display with a real mouse: taps on the street
# earn money, the buy button levels the bakery, a finger moving right selects the jewellery. Closing the
# window and starting again must lose nothing. The screen is kept as a picture.
#   xvfb_city.sh GAME CONTENT SAVE SHOT
set -u
screen=600x1200
. "$(dirname "$0")/virtual_display.sh"
game=$1 content=$2 save=$3 shot=$4
mkdir -p "$work/data"
cp "$save" "$work/data/adventure_208.txt"

start() {
    start_game "$game" --content-dir "$content" --data-dir "$work/data" --size 540x1110 --silent
    sleep 4
}
field() { python3 -c "import json,sys; d=json.load(open('$work/data/adventure_208.txt')); print($1)"; }

# The street is up when the money counter's green bar shows at the top, 65 % across and 5.4 % down.
street_shown() {
    import -window root "$work/poll.png" 2>/dev/null || return 1
    pixel=$(convert "$work/poll.png" -crop "1x1+$(at 648 54 | tr ' ' '+')" -depth 8 txt:- | tail -n 1 |
        grep -o '([0-9]*,[0-9]*,[0-9]*' | tr -d '(')
    [ -n "$pixel" ] && echo "$pixel" | awk -F, '{ exit !($2 > 120 && $2 > $1 + 50 && $2 > $3 + 50) }'
}

start
# A first start asks for consent; its Accept button leads on to the street. How soon the street takes taps
# depends on the machine, so the click is made until the street shows.
click_until 30 500 803 street_shown || fail "the street did not come up after accepting the privacy terms"
sleep 1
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
end_game
cp "$work/first.png" "${shot%.png}_first.png"

level=$(field "d['businesses']['bakery']['level']")
money=$(field "d['currencies']['usd']['value']")
clicks=$(field "int(d['stats']['global'].get('gClickTotal', {}).get('value', 0))")
[ "$level" = 11 ] || fail "the buy button did not level the bakery (level $level)"
[ "$clicks" -ge 8 ] || fail "the taps on the street did not count (clicks $clicks)"

start
sleep 1
import -window root "${shot%.png}_again.png"
end_game
again=$(field "d['businesses']['bakery']['level']")
left=$(field "d['currencies']['usd']['value']")
if [ "$again" != "$level" ] || ! python3 -c "import sys; sys.exit(0 if float('$left') >= float('$money') else 1)"; then
    fail "starting again lost progress: level $level -> $again, usd $money -> $left"
fi
if grep -q '^\[error\]' "$work/game.err"; then fail "the game logged an error:"; fi
echo "bakery level $level, usd $money then $left"
