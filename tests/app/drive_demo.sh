#!/bin/sh
# Plays a driver script on the engine's test square from a fresh data folder.
#   drive_demo.sh DRIVER CONTENT SCRIPT          one run; its answers go to standard output
#   drive_demo.sh --twice DRIVER CONTENT SCRIPT  two runs with one seed and start time must answer alike
set -u
twice=0
if [ "$1" = "--twice" ]; then
    twice=1
    shift
fi
driver=$1 content=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    rm -rf "$work/data"
    "$driver" --content-dir "$content" --scene EngineDemo --data-dir "$work/data" \
        --seed 17 --time 1798761600000 "$script"
}

if [ "$twice" = 0 ]; then
    run
    exit $?
fi
run > "$work/first.txt" || exit 1
run > "$work/second.txt" || exit 1
if ! [ -s "$work/first.txt" ]; then
    echo "the script printed nothing to compare" >&2
    exit 1
fi
if ! cmp -s "$work/first.txt" "$work/second.txt"; then
    echo "two runs with one seed and start time answered differently:" >&2
    diff "$work/first.txt" "$work/second.txt" >&2
    exit 1
fi
