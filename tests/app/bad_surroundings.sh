#!/bin/sh
# The game in bad surroundings: each must end at once with one clear line on standard error and a non-zero
# exit, leaving the data folder as it was; a machine without sound plays silent and says nothing.
#   bad_surroundings.sh GAME
set -u
game=$1
work=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/content/scenes" "$work/data"
echo '<scene/>' > "$work/content/scenes/Empty.xml"
echo '{"marrowby_music":0.25}' > "$work/data/preferences.json"
cp "$work/data/preferences.json" "$work/kept.json"
failures=0

fail() {
    echo "$1: $2" >&2
    failures=$((failures + 1))
}

# expect_refusal NAME [VAR=VALUE ...] -- GAME ARGUMENTS
expect_refusal() {
    name=$1
    shift
    env SDL_VIDEODRIVER=offscreen "$@" > "$work/out" 2> "$work/err" < /dev/null
    status=$?
    lines=$(wc -l < "$work/err")
    [ "$status" != 0 ] || fail "$name" "exit status 0"
    [ "$lines" = 1 ] || fail "$name" "wrote $lines lines to standard error: $(cat "$work/err")"
    grep -q '^marrowby: ' "$work/err" || fail "$name" "the line does not name the game: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "$name" "wrote to standard output"
    cmp -s "$work/data/preferences.json" "$work/kept.json" || fail "$name" "changed the preferences"
    return 0
}

expect_refusal "missing content" "$game" --content-dir "$work/no-such-folder" --data-dir "$work/data"
: > "$work/a-file"
expect_refusal "unwritable data folder" "$game" --content-dir "$work/content" --scene Empty \
    --data-dir "$work/a-file/data"
expect_refusal "no display" SDL_VIDEODRIVER=no-such-driver "$game" --content-dir "$work/content" \
    --scene Empty --data-dir "$work/data"
expect_refusal "no OpenGL ES 3" MESA_GLES_VERSION_OVERRIDE=2.0 "$game" --content-dir "$work/content" \
    --scene Empty --data-dir "$work/data"

# The first copy runs without a sound device: silent, and no word about it.
ALSOFT_DRIVERS=no-such-device SDL_VIDEODRIVER=offscreen \
    "$game" --content-dir "$work/content" --scene Empty --data-dir "$work/data" 2> "$work/first.err" < /dev/null &
first=$!
sleep 2
kill -0 "$first" 2>/dev/null || fail "no sound device" "the game did not keep running: $(cat "$work/first.err")"
expect_refusal "second copy" "$game" --content-dir "$work/content" --scene Empty --data-dir "$work/data"
grep -q 'already using' "$work/err" || fail "second copy" "does not say why: $(cat "$work/err")"
# The real window answers SIGTERM elsewhere; here Ctrl-C ends the game the same way.
kill -INT "$first"
wait "$first"
status=$?
first=
[ "$status" = 0 ] || fail "no sound device" "exit status $status after SIGINT"
[ -s "$work/first.err" ] && fail "no sound device" "complained: $(cat "$work/first.err")"

[ "$failures" = 0 ]
