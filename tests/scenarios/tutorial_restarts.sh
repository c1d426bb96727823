#!/bin/sh
# Every lesson of the tutorial, the game closed while each is on screen and started again from the same
# folder; then the same again with stray taps, swipes, back keys, absences and spending after each lesson.
# Each start follows only what the screen asks; after the last one every lesson is stored.
#   tutorial_restarts.sh DRIVER CONTENT [SEED]
set -eu
driver=$1 content=$2 seed=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "tutorial restarts: $*" >&2
    exit 1
}
now=1798761602000
data="$work/data"
mkdir -p "$data"
# Under the sanitizers the leak checker's own thread tracer crashes now and then at the exit of a short start,
# after the game has saved and shut down ("Tracer caught signal 11", inside its pointer scan), and at one
# start of the stray pass three times running. Such a start is made again from the folder it left, and a
# third time with the leak check off for that start alone: every other start, and every other test, still
# checks for leaks. Any other failure, a leak found among them, fails the scenario.
checker_crashed() { grep -q '^Tracer caught signal' "$1" && ! grep -q 'ERROR: LeakSanitizer: detected' "$1"; }
run() {
    name=$1 script=$2
    now=$((now + 120000))
    for attempt in 1 2 3; do
        options=${ASAN_OPTIONS:-}
        [ "$attempt" -lt 3 ] || options="${options:+$options:}detect_leaks=0"
        ASAN_OPTIONS=$options "$driver" --content-dir "$content" --data-dir "$data" --seed "$seed" \
            --time "$now" "$script" >"$work/$name.out" 2>"$work/$name.err" && return 0
        [ "$attempt" -lt 3 ] && checker_crashed "$work/$name.err" || break
        echo "tutorial restarts: the leak checker crashed at the exit of $name; starting it again" >&2
    done
    cat "$work/$name.err" >&2
    fail "the run that closes at $name failed"
}
# Every lesson in the table's order: the first thread from an empty folder, then the stationery shop's and
# the first boss's threads from the save that the first thread left behind.
rows=$(sed -n '/<tutorial>/,/<\/tutorial>/p' "$content/data.xml" | grep ' id="')
steps=$(echo "$rows" | grep -o ' id="[^"]*"' | cut -d'"' -f2)
[ -n "$steps" ] || fail "no lessons in the table"
last=$(echo "$steps" | tail -n 1)
# play PASS STRAY: one start for each lesson, closed once the lesson shows; with STRAY 1, stray input follows
# each lesson before the game is closed. After the last start every lesson must be stored.
play() {
    pass=$1 stray=$2
    rm -rf "$data"
    mkdir -p "$data"
    : >"$work/lessons"
    i=0
    for step in $steps; do
        i=$((i + 1))
        {
            echo "followto $step 600"
            [ "$stray" -eq 0 ] || echo "monkey 6"
        } >"$work/$pass$i.play"
        run "$pass-$step" "$work/$pass$i.play"
        grep '^lesson ' "$work/$pass-$step.out" >>"$work/lessons"
    done
    printf 'follow %s 900\nstate\n' "$last" >"$work/$pass-last.play"
    run "$pass-last" "$work/$pass-last.play"
    stored=$(grep '^{' "$work/$pass-last.out" | tail -n 1 | grep -o '"completed":\[[^]]*\]')
    for step in $steps; do
        echo "$stored" | grep -q "\"$step\"" || fail "$pass: '$step' was never stored"
    done
    echo "$pass: closed on screen at $(grep -c ' shown$' "$work/lessons") of $i lessons"
}
# Doing only what the screen asks, the game is closed at every lesson that a restart does not skip and
# that waits for the player; one that counts money, levels or a swipe may be met by the restart itself.
play plain 0
for step in $(echo "$rows" | grep -v 'necessary="0"' |
    grep -E 'action="(tap|click|managerclick|waitskill|collect_customer)"' | grep -o ' id="[^"]*"' |
    cut -d'"' -f2); do
    grep -q "^lesson $step shown" "$work/lessons" || fail "the game was never closed at '$step'"
done
# Stray input after every lesson, the skill lesson's among them, may hurry the tutorial on but never
# leaves it waiting.
play stray 1
