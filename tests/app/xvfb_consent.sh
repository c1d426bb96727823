#!/bin/sh
# The game's first start in a real window on a virtual display: the privacy window comes up over the
# splash screen, a real mouse click on its accept button lets the game on into the city, and a second start
# does not ask again. Pictures of both starts are kept.
#   xvfb_consent.sh GAME CONTENT FIRST_SHOT SECOND_SHOT
set -u
screen=1080x1920
. "$(dirname "$0")/virtual_display.sh"
game=$1 content=$2 first=$3 second=$4

consent() { grep -o '"gdpr":"[A-Za-z]*"' "$work/data/tarnol_stats.txt" 2>/dev/null; }
asks() { [ "$(consent)" = '"gdpr":"NeedToAsk"' ]; }
confirmed() { [ "$(consent)" = '"gdpr":"Confirmed"' ]; }
start() { start_game "$game" --content-dir "$content" --data-dir "$work/data" --size 540x1110; }

start
within 60 asks || fail "the first start is not asking for consent: $(consent)"
# The window grows in after the question is stored, and how soon depends on the machine: the picture is
# taken a moment later, and a click that came too early is made again.
sleep 1
import -window root "$first"
# The accept button sits in the middle, 80.5 % of the window's height below its top edge.
click_until 20 500 805 confirmed || fail "the click did not reach the accept button: $(consent)"
sleep 3
end_game

start
sleep 5
import -window root "$second"
end_game
[ "$(consent)" = '"gdpr":"Confirmed"' ] || fail "the second start changed the consent: $(consent)"
[ ! -s "$work/game.err" ] || fail "the game complained:"
