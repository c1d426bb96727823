#!/bin/sh
# Plays the every-window table as a driver script from a save of its own.
#   ui_every_window.sh DRIVER CONTENT SAVE TABLE
set -eu
driver=$1 content=$2 save=$3 table=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -F' *[|] *' '
    function play(commands,    n, parts, i) {
        n = split(commands, parts, / *; */)
        for (i = 1; i <= n; i++) print parts[i]
    }
    /^#/ || /^[ \t]*$/ { next }
    /^do / { play(substr($0, 4)); next }
    NF != 4 { printf "%s:%d: a row needs four fields\n", FILENAME, NR > "/dev/stderr"; exit 1 }
    {
        window = $1; button = window "/" $3
        play($2); print "until " button; print "wait 0.5"; print "check " window
        print "tap " button; print "gone " window " 2"
        if ($4 == "yes") { play($2); print "until " button; print "wait 0.5"; print "back"; print "gone " window " 2" }
    }
' "$table" > "$work/every_window.drive"
sh "$here/city_run.sh" "$driver" "$content" "$save" "$work/every_window.drive"
