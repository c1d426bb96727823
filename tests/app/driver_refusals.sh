#!/bin/sh
# A driver command that cannot be done ends the run with a non-zero exit and one line naming the script's
# line, the command and why.
#   driver_refusals.sh DRIVER CONTENT
set -u
driver=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# refuses COMMAND EXPECTED: the command on the script's second line must fail with EXPECTED.
refuses() {
    rm -rf "$work/data"
    printf 'until Wave\n%s\nwait 1\n' "$1" |
        "$driver" --content-dir "$content" --scene EngineDemo --data-dir "$work/data" - > /dev/null 2> "$work/err"
    status=$?
    if [ "$status" = 0 ] || ! grep -qxF -- "-:2: $1: $2" "$work/err"; then
        echo "'$1' ended with $status and said: $(grep -v '^\[' "$work/err")" >&2
        failures=$((failures + 1))
    fi
}

refuses 'tap Nobody' "'Nobody' is not there"
refuses 'tap Resident20' "'Resident20' is not on screen"
refuses 'until Nobody 0.5' "'Nobody' is not there after 0.5 s"
refuses 'gone Wave 0.3' "'Wave' is still there after 0.3 s"
refuses 'expect Waves "zzz"' "no label in 'Waves' contains \"zzz\""
refuses 'drag 0.5 0.5' 'usage: drag X1 Y1 X2 Y2 SECONDS'
refuses 'jump 3' "unknown command 'jump'"
[ "$failures" = 0 ]
