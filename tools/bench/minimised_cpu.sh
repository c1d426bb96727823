#!/bin/sh
# The game's use of the processor while its window is shown and while it is minimised (hidden), in a
# virtual display: a minimised game should sleep, at well under 1 % of a core.
#   minimised_cpu.sh GAME [SECONDS]
set -eu
game=$1 seconds=${2:-30}
work=$(mktemp -d)
# The display server picks a free display number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1280x1280x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for wait in 1 2 3 4 5 6 7 8 9 10; do
    [ -s "$work/display" ] && break
    sleep 1
done
display=:$(cat "$work/display")
DISPLAY=$display SDL_VIDEODRIVER=x11 "$game" --data-dir "$work/data" >"$work/game.log" 2>&1 &
pid=$!
sleep 15
# Clock ticks of processor time the process has used, user and system.
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
per_second=$(getconf CLK_TCK)
share() {
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    echo "$before $after $per_second $seconds" | awk '{printf "%.2f", 100 * ($2 - $1) / $3 / $4}'
}
echo "shown_cpu_percent $(share)"
window=$(DISPLAY=$display xdotool search --pid "$pid" | head -n 1)
DISPLAY=$display xdotool windowunmap "$window"
sleep 2
echo "minimised_cpu_percent $(share)"
