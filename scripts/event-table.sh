#!/usr/bin/env bash
# Races every career event with the bot over a few seeds and prints, per
# event, the means of the player's place, kills, deaths, prize and bonus and
# of the opponents' kills and deaths: the table to balance the events by.
#   scripts/event-table.sh [seeds=5] [binary=build/release/scrapline]
set -euo pipefail
seeds=${1:-5}
binary=${2:-build/release/scrapline}
[ -x "$binary" ] || { echo "no game binary at $binary (make build)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

race() {
    "$binary" --headless --data-dir "$out/d$1-$2" --simulate --scene "scene$1" --seed "$2" >"$out/r$1-$2.json" 2>/dev/null || true
}
export -f race
export binary out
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
