#!/bin/sh
# Plays a driver script on the engine's test square from a fresh data folder; its answers go to standard
# output.
#   drive_demo.sh DRIVER CONTENT SCRIPT
set -u
driver=$1 content=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$driver" --content-dir "$content" --scene EngineDemo --data-dir "$work/data" --seed 17 --time 1798761600000 "$script"
