#!/bin/sh
# Buys the further locations from the map, travels through the bundle the build packs, comes back to the
# street's offline profit, restarts in the market and abdicates there.
#   locations_run.sh DRIVER CONTENT SAVE SCRIPTS_FOLDER
set -eu
driver=$1 content=$2 save=$3 scripts=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
cp "$save" "$work/data/adventure_208.txt"
fail() {
    echo "locations: $*" >&2
    exit 1
}
last_state() { grep '^{' "$1" | tail -n 1; }
# run NAME DRIVER-ARGUMENTS...: the driver's answers go to NAME.out, its log to NAME.err, shown on a failure.
run() {
    name=$1
    shift
    "$driver" --content-dir "$content" --data-dir "$work/data" "$@" >"$work/$name.out" 2>"$work/$name.err" || {
        cat "$work/$name.err" >&2
        fail "the $name run failed"
    }
}

# A download that cannot come: the download layer reports it as an error, which this run expects.
run failed --scene Main --seed 5 --time 1798761602000 --download-url "file://$work/nowhere" --allow-errors \
    "$scripts/locations_failed.drive"
grep -q "AssetLoader can't download asets: " "$work/failed.err" || fail "no warning of the failed download"
state=$(last_state "$work/failed.out")
echo "$state" | grep -q '"trader":{[^}]*}[^}]*"locked":true' || fail "the market is not kept after a failed download"
# 6 billion less the price of 5 billion, and what the street earned meanwhile.
echo "$state" | grep -q '"usd":{"value":10000[0-9]\{5\}[.}]' || fail "the market's price was not paid once"
echo "$state" | grep -q '"statistics":\[[^]]*"location_unlock_trader"' || fail "the purchase was not reported"
echo "$state" | grep -q '"align":"neutral"' || fail "a failed download moved the city"

run travel --scene Main --seed 5 --time 1798761700000 "$scripts/locations_travel.drive"
state=$(last_state "$work/travel.out")
for id in armory gunshop; do
    echo "$state" | grep -q "\"$id\":{\"id\":\"$id\",\"level\":1" || fail "$id was not opened"
done
echo "$state" | grep -q '"apocalypse":{[^}]*}[^}]*"locked":true' || fail "the wasteland was not bought"
ls "$work/data/bundles/" | grep -q '^addlocations-' || fail "the bundle was not cached"

# Later, a real start from the splash screen.
run restart --seed 6 --time 1798762700000 "$scripts/locations_restart.drive"
state=$(last_state "$work/restart.out")
echo "$state" | grep -q '"angels":{"value":[1-9]' || fail "no angels after the abdication: $state"
echo "$state" | grep -q '"align":"neutral"' || fail "the abdication did not start again on the street"
echo "$state" | grep -q '"trader":{[^}]*}[^}]*"locked":false' || fail "the market is still bought after the abdication"
echo "locations: bought, travelled, restarted and abdicated"
