#!/bin/sh
# The first-run tutorial from an empty data folder, on several seeds; then the same start closed and
# started again at every step, and stray input in between, which must all leave it to be finished.
#   tutorial_run.sh DRIVER CONTENT SCRIPTS_FOLDER
set -eu
driver=$1 content=$2 scripts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "tutorial: $*" >&2
    exit 1
}
# run NAME DATA SEED SCRIPT: the driver's answers go to NAME.out, its log to NAME.err, shown on a failure.
# Each run starts two minutes after the one before, as a player coming back soon after closing the game.
now=1798761602000
run() {
    name=$1 data=$2 seed=$3 script=$4
    now=$((now + 120000))
    [ "$name" != later ] || now=1798761700000
    mkdir -p "$data"
    "$driver" --content-dir "$content" --data-dir "$data" --seed "$seed" --time "$now" "$script" \
        >"$work/$name.out" 2>"$work/$name.err" || {
        cat "$work/$name.err" >&2
        fail "the $name run failed"
    }
}
completed() { grep '^{' "$work/$1.out" | tail -n 1 | grep -o '"completed":\[[^]]*\]'; }

for seed in 1 2 3; do
    run "first$seed" "$work/first$seed" "$seed" "$scripts/tutorial.play"
    completed "first$seed" | grep -q '"tutor_investor"' || fail "seed $seed did not finish the first lessons"
done

# A newcomer who pauses over every message: the first lessons' length, and never a long wait with nothing
# to do.
cat >"$work/newcomer.play" <<'STEP'
until AcceptPrivacy 60
wait 2
tap AcceptPrivacy
until Tutorial/Message 60
pace start
follow tutor_investor 900 read
pace report 20
STEP
run newcomer "$work/newcomer" 4 "$work/newcomer.play"
grep '^pace' "$work/newcomer.out"

# The stationery shop opened unasked from the same save, a second after it was left, with a little less
# money than the shop costs.
keep=$now
cp -r "$work/first1" "$work/unasked"
sed -i 's/"usd":{"value":[^}]*}/"usd":{"value":3000}/' "$work/unasked/adventure_208.txt"
saved=$(grep -o '"deltatime":{"timestamp":[0-9]*' "$work/unasked/adventure_208.txt" | head -n 1 | grep -o '[0-9]*$')
now=$((saved + 1000 - 120000))
run unasked "$work/unasked" 1 "$scripts/tutorial_unasked.play"
completed unasked | grep -q '"tutor2_stationary3"' || fail "the first boss was not introduced"
now=$keep

# The stationery shop's lesson and the first boss, from the save the first seed's run left, ten minutes on.
now=$((now + 600000))
run threads "$work/first1" 1 "$scripts/tutorial_threads.play"
completed threads | grep -q '"tutor3_boss2"' || fail "the lessons after the first ones were not stored"

# Closed at every step: each run starts the game again from the same folder and finds the step it left.
data="$work/restarts"
cat >"$work/r1" <<'STEP'
until AcceptPrivacy 60
wait 2
tap AcceptPrivacy
until Tutorial/Message 60
wait 3
expect Tutorial/Message "I'm Pip"
STEP
cat >"$work/r2" <<'STEP'
until Tutorial/Message 60
wait 3
expect Tutorial/Message "I'm Pip"
tap Tutorial/Blocker
wait 1
expect Tutorial/Message "4 more"
STEP
cat >"$work/r3" <<'STEP'
until Tutorial/Message 60
wait 3
expect Tutorial/Message "4 more"
tap CityView
tap CityView
wait 1
expect Tutorial/Message "2 more"
STEP
cat >"$work/r4" <<'STEP'
until Tutorial/Message 60
wait 3
expect Tutorial/Message "2 more"
tap CityView
tap CityView
wait 1
expect Tutorial/Message "open the bakery"
STEP
cat >"$work/r5" <<'STEP'
until Tutorial/Message 60
wait 3
expect Tutorial/Message "open the bakery"
until Tutorial/Arrow
tap LockPanel/Activate
until Tutorial/Message 10
expect Tutorial/Message "first customers"
STEP
cat >"$work/r6" <<'STEP'
until Tutorial/Message 60
wait 3
expect Tutorial/Message "first customers"
tap Tutorial/Blocker
wait 1
expect Tutorial/Message "Tap a customer"
STEP
cat >"$work/r7" <<'STEP'
until Tutorial/Message 60
wait 3
expect Tutorial/Message "Tap a customer"
STEP
for step in 1 2 3 4 5 6 7; do
    run "restart$step" "$data" 4 "$work/r$step"
done

# Stray taps, swipes, back keys and absences at every one of the first steps. Each time, the same plain
# taps that a player following the screen makes must then bring the tutorial to its customers.
data="$work/stray"
{
    cat "$work/r1"
    echo "tap Tutorial/Blocker"
} >"$work/welcome"
run stray0 "$data" 7 "$work/welcome"
for round in 1 2 3 4 5 6; do
    {
        echo "until Tutorial/Message 60"
        echo "wait 3"
        for i in $(seq "$round"); do
            echo "tapat 0.5 0.6"
            echo "wait 0.5"
        done
        echo "monkey 15"
    } >"$work/stray$round"
    # Whatever the stray input left open, the next start finds the tutorial where it was, and doing what the
    # screen asks brings it past its customers (the random taps may already have taken it further).
    {
        echo "until Tutorial/Message 60"
        echo "wait 3"
        echo "follow tutor_11.1 180"
    } >"$work/follow$round"
    run "stray$round" "$data" "$round" "$work/stray$round"
    run "follow$round" "$data" "$round" "$work/follow$round"
    rm -rf "$data"
    mkdir -p "$data"
    run "again$round" "$data" 7 "$work/welcome"
done

# The steps after the first customers, from a save where two have been served.
data="$work/later"
mkdir -p "$data"
cp "$scripts/tutorial_later.save" "$data/adventure_208.txt"
run later "$data" 3 "$scripts/tutorial_later.play"
completed later | grep -q '"tutor_8.06"' || fail "the clothes shop's steps were not stored"
