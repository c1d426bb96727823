#!/bin/sh
# Kills the game with SIGKILL at random moments while it pauses and saves again and again; every next start
# must read a whole save, never put one aside, and keep the progress of the save it began from.
#   kill_while_saving.sh DRIVER CONTENT SAVE [ROUNDS] [SEED]
set -eu
driver=$1 content=$2 save=$3 rounds=${4:-12} seed=${5:-1}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/data"
# A copy of the game, so that a rebuild during a long run does not pull it away between two starts.
cp "$driver" "$work/game"
driver=$work/game
cp "$save" "$work/data/adventure_208.txt"
fail() {
    echo "kill while saving: $*" >&2
    exit 1
}

# Every pause saves the playthrough, the preferences and the analytics state; the time played and earned
# in between changes what is saved.
i=0
while [ $i -lt 400 ]; do
    echo "away 30"
    echo "wait 0.3"
    i=$((i + 1))
done >"$work/saves.drive"
printf 'state\n' >"$work/state.drive"

# The moments of the kills, in milliseconds after the start, drawn from the seed.
awk -v n="$rounds" -v seed="$seed" 'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%d\n", 150 + rand() * 3500 }' \
    >"$work/moments"

start_ms=1798761600000
round=0
torn=0
while read -r moment; do
    round=$((round + 1))
    time=$((start_ms + round * 3600000))
    "$driver" --content-dir "$content" --scene Main --data-dir "$work/data" --seed "$round" --time "$time" \
        --allow-errors "$work/saves.drive" >/dev/null 2>"$work/run.err" &
    pid=$!
    sleep "$(awk -v ms="$moment" 'BEGIN { printf "%.3f", ms / 1000 }')"
    # Then the next save: the kill lands while its temporary file is there, or just after.
    spin=0
    while [ ! -e "$work/data/adventure_208.txt.tmp" ] && [ $spin -lt 20000 ]; do
        spin=$((spin + 1))
    done
    kill -9 "$pid" 2>/dev/null || {
        tail -n 20 "$work/run.err" >&2
        fail "round $round: the game ended before it was killed"
    }
    wait "$pid" 2>/dev/null || true
    pid=
    # A temporary file left beside the save shows that the kill came in the middle of writing it.
    [ -e "$work/data/adventure_208.txt.tmp" ] && torn=$((torn + 1))
    if grep -q "Invalid adventure save\|The save could not read\|are damaged\|unreadable state file" "$work/run.err"; then
        grep "Invalid adventure save\|The save could not read\|are damaged\|unreadable state file" "$work/run.err" >&2
        fail "round $round: the start refused a file the last kill left"
    fi
    ls "$work/data" | grep -q '\.damaged' && fail "round $round: a save was put aside"
done <"$work/moments"

"$driver" --content-dir "$content" --scene Main --data-dir "$work/data" --time $((start_ms + (round + 1) * 3600000)) \
    "$work/state.drive" >"$work/state.out" 2>"$work/state.err" || {
    cat "$work/state.err" >&2
    fail "the start after the last kill failed"
}
grep "Invalid adventure save\|The save could not read\|are damaged\|unreadable state file" "$work/state.err" >&2 &&
    fail "the start after the last kill refused a file it left"
ls "$work/data" | grep -q '\.damaged' && fail "the last save was put aside"
state=$(grep '^{' "$work/state.out" | tail -n 1)
echo "$state" | grep -q '"completed":\[[^]]*"tutor_investor"' || fail "the progress was lost: $state"
echo "kill while saving: $round kills, $torn in the middle of a write, every start read a whole save"
