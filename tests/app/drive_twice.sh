#!/bin/sh
# Plays one driver script on the game twice, each time from a fresh data folder holding the given save,
# with one seed and start time, and fails unless both runs answer alike and something was answered.
#   drive_twice.sh DRIVER SAVE SCRIPT
set -u
driver=$1 save=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    rm -rf "$work/data"
    mkdir -p "$work/data"
    cp "$save" "$work/data/adventure_208.txt"
    "$driver" --data-dir "$work/data" --seed 23 --time 1798761602000 "$script"
}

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
