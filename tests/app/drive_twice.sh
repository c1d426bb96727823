#!/bin/sh
# Plays one driver script twice, each time from a fresh data folder (holding SAVE when given), and fails
# unless both runs answer alike and something was answered.
#   drive_twice.sh [--save SAVE] DRIVER DRIVER_OPTIONS... SCRIPT
set -u
save=
if [ "$1" = "--save" ]; then
    save=$2
    shift 2
fi
driver=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    rm -rf "$work/data"
    mkdir -p "$work/data"
    [ -z "$save" ] || cp "$save" "$work/data/adventure_208.txt"
    "$driver" --data-dir "$work/data" "$@"
}

run "$@" > "$work/first.txt" || exit 1
run "$@" > "$work/second.txt" || exit 1
if ! [ -s "$work/first.txt" ]; then
    echo "the script printed nothing to compare" >&2
    exit 1
fi
if ! cmp -s "$work/first.txt" "$work/second.txt"; then
    echo "two runs with one seed and start time answered differently:" >&2
    diff "$work/first.txt" "$work/second.txt" >&2
    exit 1
fi
