#!/bin/sh
# Plays the engine's test square in a real window on a virtual display: the real mouse wheel over the list
# must scroll it and a real click on the Wave button must reach the game; the screen is kept as a picture.
# Hidden, the game must pause and rest; SIGTERM must take its focus and pause it before it ends.
#   xvfb_demo.sh GAME CONTENT SHOT
set -u

# Under the address sanitizer, its runtime keeps its own record of the dynamic thread-local blocks of the
# libraries loaded at run time, here the software GL driver and its compiler (our code has none). Once the
# window has been hidden and shown that record holds a block with a nonsense address, and the leak check at
# exit crashes reading it. Without the record the check still runs, over the heap and the threads.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
export ASAN_OPTIONS

screen=1080x1920
. "$(dirname "$0")/virtual_display.sh"
game=$1 content=$2 shot=$3

start_game "$game" --content-dir "$content" --scene EngineDemo --data-dir "$work/data" --size 540x1110
sleep 3
# The list's middle sits 27 % of the window's height above its bottom edge.
xdotool mousemove $(at 500 730)
sleep 0.3
xdotool click --repeat 4 --delay 120 5
for i in 1 2 3 4 5 6 7 8 9 10; do
    [ -f "$work/data/demo_scroll.txt" ] && break
    sleep 0.5
done
sleep 1
# The Wave button sits in the middle, 7.4 % of the window's height above its bottom edge.
click 500 926
for i in 1 2 3 4 5 6 7 8 9 10; do
    [ -f "$work/data/demo_taps.txt" ] && break
    sleep 0.5
done
sleep 0.5
import -window root "$shot"
# Hidden, the game pauses and then uses next to no processor time: a running game draws 35 frames a second
# on the software renderer, a paused one wakes about once a second.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
xdotool windowunmap "$window"
sleep 1
before=$(ticks)
sleep 3
hidden=$(($(ticks) - before))
xdotool windowmap "$window"
sleep 1
end_game
taps=$(cat "$work/data/demo_taps.txt" 2>/dev/null)
scrolled=$(cat "$work/data/demo_scroll.txt" 2>/dev/null)
if [ -z "$scrolled" ] || [ "$scrolled" -le 0 ]; then
    fail "the mouse wheel did not scroll the list (scrolled: '${scrolled}')"
fi
[ "$taps" = 1 ] || fail "the click did not reach the Wave button (taps: '${taps}')"
# SIGTERM ends the game as closing the window does: focus goes, then the game pauses, and only then it ends.
if [ "$(tail -n 2 "$work/data/demo_life.txt" 2>/dev/null | tr '\n' ' ')" != "focus 0 pause 1 " ]; then
    fail "SIGTERM did not take the focus away and pause the game before it ended: $(cat "$work/data/demo_life.txt")"
fi
[ "$hidden" -le 15 ] || fail "hidden, the game still used $hidden ticks of processor time in 3 s"
if [ "$(grep -c '^pause 1' "$work/data/demo_life.txt")" -lt 2 ] || ! grep -q '^pause 0' "$work/data/demo_life.txt"; then
    fail "hiding the window did not pause the game and showing it again did not resume it: $(cat "$work/data/demo_life.txt")"
fi
[ ! -s "$work/game.err" ] || fail "the game complained:"
