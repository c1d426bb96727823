#!/bin/sh
# Plays a city scenario on the shipped content from a save of its own.
#   city_run.sh DRIVER CONTENT SAVE SCRIPT
set -eu
driver=$1 content=$2 save=$3 script=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
cp "$save" "$work/data/adventure_208.txt"
# A start a second after the save was written, so that no away time is counted.
"$driver" ${DRIVE_FLAGS:-} --content-dir "$content" --scene Main --data-dir "$work/data" --seed 5 --time 1798761602000 "$script"
