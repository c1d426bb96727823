#!/bin/sh
# Random play from a new game, a mid game and a late game, with location changes, abdications and a clock
# that jumps back and ahead between the stretches: no exception logged, no negative balance, and a game that
# still answers at the end. The errors the game logs by design (a window asked for while another is open,
# say) are counted, not failed on: random taps do reach them. A stretch counts seconds played; the monkey's
# own absences come on top. With "undrawn" the stretches go without a picture, so that hours of play take
# minutes.
#   monkey_run.sh DRIVER CONTENT SAVES_FOLDER [SECONDS_PER_STRETCH] [SEED] [drawn|undrawn] [GAMES]
# GAMES picks some of "new mid late".
set -eu
driver=$1 content=$2 saves=$3 stretch=${4:-20} seed=${5:-1} picture=${6:-drawn} chosen=${7:-new mid late}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Under the sanitizers the software GL driver's own allocations are not the game's leaks; a run by hand
# passes them over as the test preset does.
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp:print_suppressions=0}
export LSAN_OPTIONS
fail() {
    echo "monkey: $*" >&2
    exit 1
}

# play NAME SAVE STEPS...: plays the steps from SAVE ("new" for none) and checks the end.
play() {
    name=$1 save=$2
    shift 2
    mkdir -p "$work/$name"
    [ "$save" = new ] || cp "$saves/$save" "$work/$name/adventure_208.txt"
    if [ "$picture" = undrawn ]; then echo "drawing off"; else :; fi >"$work/$name.drive"
    for step in "$@"; do
        case $step in
        monkey) echo "monkey $stretch" ;;
        back) echo "away -86400" ;;
        ahead) echo "away 2592000" ;;
        travel_*) echo "$step" | sed 's/^travel_/travelif /' ;;
        *) echo "$step" | tr _ ' ' ;;
        esac
    done >>"$work/$name.drive"
    printf 'drawing on\nwait 2\nstate\n' >>"$work/$name.drive"
    started=$(date +%s)
    "$driver" --content-dir "$content" --scene Main --data-dir "$work/$name" --seed "$seed" --allow-errors \
        "$work/$name.drive" >"$work/$name.out" 2>"$work/$name.err" || {
        tail -n 30 "$work/$name.err" >&2
        fail "the $name game failed"
    }
    if grep -q '^\[exception\]' "$work/$name.err"; then
        grep '^\[exception\]' "$work/$name.err" | sort | uniq -c | head -n 20 >&2
        fail "the $name game logged an exception"
    fi
    errors=$(grep -c '^\[error\]' "$work/$name.err" || true)
    grep '^\[error\]' "$work/$name.err" | sort | uniq -c | sort -rn | head -n 5 || true
    state=$(grep '^{' "$work/$name.out" | tail -n 1)
    [ -n "$state" ] || fail "the $name game did not answer at the end"
    if echo "$state" | grep -q '"value":-'; then
        fail "a negative amount in the $name game: $state"
    fi
    ls "$work/$name" | grep -q '\.damaged' && fail "the $name game put its own save aside"
    # The game's own count of the seconds played, absences left out.
    played=$(echo "$state" | sed -n 's/.*"gPlayTime":{"id":"gPlayTime","value":\([0-9.E+]*\).*/\1/p')
    echo "monkey: $name game, $(grep -c '^monkey' "$work/$name.drive") stretches of $stretch s in $(($(date +%s) - started)) s, ${played:-?} s played, $errors errors logged"
}

# Undrawn, the three games run side by side.
games=""
run() {
    case " $chosen " in
    *" $2 "*) ;;
    *) return 0 ;;
    esac
    if [ "$picture" = undrawn ]; then
        "$@" &
        games="$games $!"
    else
        "$@"
    fi
}
run play new new monkey back monkey abdicate monkey ahead monkey
run play mid mid.save monkey travel_trader monkey back monkey travel_neutral abdicate monkey ahead monkey
run play late late.save travel_trader monkey travel_apocalypse monkey ahead travel_neutral monkey back abdicate \
    monkey travel_neutral monkey
failed=0
for game in $games; do wait "$game" || failed=1; done
[ $failed = 0 ] || fail "a game failed"
