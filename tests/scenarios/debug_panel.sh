#!/bin/sh
# The developer panel exists only in a run started with --debug, and its deletion of the save survives the
# game's own save on the way out.
#   debug_panel.sh DRIVER CONTENT SAVE
set -eu
driver=$1 content=$2 save=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
    rm -rf "$work/data"
    mkdir -p "$work/data"
    cp "$save" "$work/data/adventure_208.txt"
    "$driver" --content-dir "$content" --scene Main --data-dir "$work/data" --seed 5 --time 1798761602000 "$@"
}

printf 'wait 2\ngone DebugCorner 1\n' > "$work/plain.drive"
run "$work/plain.drive" || { echo "a run without --debug shows the developer panel"; exit 1; }

# Every control but the deliberate crash, the deletion and the three fixed bosses (whose ids the shipped
# table does not hold, which the boss controller reports) runs without an error. The sellout closes the panel;
# the showcase, with no showcase camera in the street, leaves it open.
printf 'until DebugCorner\ntap DebugCorner\nuntil AddMoney 2\ntap ShowEvents\ntap ShowSave\ntap ShowErrors\ntap ShowStats\ntap ShowFuncs\ntap AddMoney\ntap AddDiamonds\ntap AddMana\ntap ShowAbdicate\ntap SetTrader\ntap SetApocalypse\ntap ApplyUpgrade\ntap ApplyAffect\ntap SpawnRandomBoss\ntap KillBoss\ntap SpawnDiamondHuman\ntap SpawnFiveCustomers\ntap SpawnRandomCustomer\ntap ToggleHappyCustomers\ntap ToggleSaveEnabled\ntap ToggleShowWindowAgain\ntap ShowAd\ntap LoadAd\ntap Manaboost\ntap Incomeboost\ntap Clickboost\ntap TestCall\ntap ActivateSellout\ngone AddMoney 1\ntap DebugCorner\ntap Showcase\nexpect Dev Developer\ntap Ads\nuntil Show_mana 2\ntap Show_mana\nwait 1\n' > "$work/all.drive"
run --debug "$work/all.drive"

printf 'until DebugCorner\ntap DebugCorner\nuntil SaveProgress 2\ntap SaveProgress\nwait 1\n' > "$work/delete.drive"
run --debug "$work/delete.drive"
if [ -e "$work/data/adventure_208.txt" ]; then
    echo "the deleted save was written back on the way out"
    exit 1
fi
echo "PASS"
