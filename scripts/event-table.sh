#!/usr/bin/env bash
# Races every career event with the bot over a few seeds and prints, per
# event, the means of the player's place, kills, deaths, prize and bonus and
# of the opponents' kills and deaths: the table to balance the events by.
# By default the player drives a first-launch profile (car 0, no upgrades;
# the first event lends its own car); with --career, the car of the event's
# class with upgrades that grow through the class's events (needs sqlite3).
#   scripts/event-table.sh [--career] [seeds=5] [binary=build/release/scrapline]
set -euo pipefail
career=0
if [ "${1:-}" = "--career" ]; then career=1; shift; fi
seeds=${1:-5}
binary=${2:-build/release/scrapline}
[ -x "$binary" ] || { echo "no game binary at $binary (make build)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The car and upgrade level a player would have reached by event $1.
career_profile() {
    local classes=(0 0 0 0 0 1 1 1 1 1 1 2 2 2 2 2 2 2 2 3 3 3 3 3 3)
    local first=(0 0 0 0 0 5 5 5 5 5 5 11 11 11 11 11 11 11 11 19 19 19 19 19 19)
    local car=${classes[$1]} level=$(( ($1 - ${first[$1]}) * 2 ))
    [ "$level" -gt 10 ] && level=10
    "$binary" --headless --data-dir "$2" --steps 1 >/dev/null 2>&1
    sqlite3 "$2/profile.db" "update profile set ivalue=$car where key='car_number';
        update profile set ivalue=$level where key in ('lvl_engine','lvl_tire','lvl_armor','lvl_hydra');
        update profile set ivalue=$(( 3 + level / 5 )) where key in ('lvl_weapon','lvl_nitro');"
}
race() {
    [ "$career" = 1 ] && career_profile "$1" "$out/d$1-$2"
    "$binary" --headless --data-dir "$out/d$1-$2" --simulate --scene "scene$1" --seed "$2" >"$out/r$1-$2.json" 2>/dev/null || true
}
export -f race career_profile
export binary out career
for event in $(seq 0 24); do
    for seed in $(seq 1 "$seeds"); do echo "$event $seed"; done
done | xargs -P "$(nproc)" -n 2 bash -c 'race "$@"' _

python3 - "$out" "$seeds" <<'PY'
import json, sys
out, seeds = sys.argv[1], int(sys.argv[2])
print("| event | place | kills | deaths | prize | bonus | rivals' kills | rivals' deaths | unfinished |")
print("|---|---|---|---|---|---|---|---|---|")
for event in range(25):
    rows, unfinished = [], 0
    for seed in range(1, seeds + 1):
        lines = open(f"{out}/r{event}-{seed}.json").read().splitlines()
        if not lines: unfinished += 1; continue
        r = json.loads(lines[-1])
        if not r["finished"]: unfinished += 1; continue
        me, rivals = r["cars"][0], r["cars"][1:]
        rows.append((r["place"], me["kills"], me["deaths"], r["prize"], r["bonus"],
                     sum(c["kills"] for c in rivals), sum(c["deaths"] for c in rivals)))
    mean = lambda k: sum(x[k] for x in rows) / len(rows) if rows else float("nan")
    print(f"| {event} | {mean(0):.1f} | {mean(1):.1f} | {mean(2):.1f} | {mean(3):.0f} | {mean(4):.0f} | "
          f"{mean(5):.1f} | {mean(6):.1f} | {unfinished} |")
PY
