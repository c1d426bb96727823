#!/bin/sh
# Every lesson of the tutorial, the game closed while each is on screen and started again from the same
# folder, with stray taps, swipes, back keys, absences and spending in between every other time. Each
# start follows only what the screen asks; after the last one every lesson is stored.
#   tutorial_restarts.sh DRIVER CONTENT
set -eu
driver=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "tutorial restarts: $*" >&2
    exit 1
}
now=1798761602000
data="$work/data"
mkdir -p "$data"
run() {
    name=$1 script=$2
    now=$((now + 120000))
    "$driver" --content-dir "$content" --data-dir "$data" --seed 5 --time "$now" "$script" \
        >"$work/$name.out" 2>"$work/$name.err" || {
        cat "$work/$name.err" >&2
        fail "the run that closes at $name failed"
    }
}
# Every lesson in the table's order: the first thread from an empty folder, then the stationery shop's and
# the first boss's threads from the save that the first thread left behind.
steps=$(sed -n '/<tutorial>/,/<\/tutorial>/p' "$content/data.xml" | grep -o ' id="[^"]*"' | cut -d'"' -f2)
[ -n "$steps" ] || fail "no lessons in the table"
last=
i=0
for step in $steps; do
    i=$((i + 1))
    last=$step
    {
        echo "followto $step 600"
        [ $((i % 2)) -eq 0 ] && echo "monkey 6"
        true
    } >"$work/$i.play"
    run "$step" "$work/$i.play"
done
echo "follow $last 900" >"$work/last.play"
echo "state" >>"$work/last.play"
run last "$work/last.play"
stored=$(grep '^{' "$work/last.out" | tail -n 1 | grep -o '"completed":\[[^]]*\]')
for step in $steps; do
    echo "$stored" | grep -q "\"$step\"" || fail "'$step' was never stored"
done
