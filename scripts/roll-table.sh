#!/usr/bin/env bash
# Races every career event with the bot over a few seeds and prints, per race,
# how the player's car kept on its wheels: rolls past 60 degrees (and those
# with no touch of a car or barrel, nor the car's own explosion, in the 15
# steps before), steps tilted past 30 degrees as a share of its steps on the
# track, and its greatest height above the road below it.
#   scripts/roll-table.sh [seeds=3] [binary=build/release/scrapline]
# Exits 1 when a race breaks the bounds (a roll with no cause, or a height
# above 4 units) or when 1 % of all the races' steps were tilted. A car that
# is knocked over lies on its side until its reset, about 200 steps, so one
# race alone may pass 1 %.
set -euo pipefail
seeds=${1:-3}
binary=${2:-build/release/scrapline}
[ -x "$binary" ] || { echo "no game binary at $binary (make build)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

race() {
    "$binary" --headless --data-dir "$out/d$1-$2" --simulate --scene "scene$1" --seed "$2" >"$out/r$1-$2.json" 2>/dev/null || true
}
export -f race
export binary out
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
for event in $(seq 0 24); do
    for seed in $(seq 1 "$seeds"); do echo "$event $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'race "$@"' _

python3 - "$out" "$seeds" <<'PY'
import json, sys
out, seeds = sys.argv[1], int(sys.argv[2])
bad = 0
print("| event | seed | rolls | rolls with no cause | tilted steps | max height above road | finished |")
print("|---|---|---|---|---|---|---|")
totals = [0, 0, 0, 0, 0.0]
for event in range(25):
    for seed in range(1, seeds + 1):
        lines = open(f"{out}/r{event}-{seed}.json").read().splitlines()
        if not lines:
            print(f"| {event} | {seed} | no result | | | | |"); bad += 1; continue
        r = json.loads(lines[-1])
        me = r["cars"][0]
        steps = max(1, me["on_track_steps"])
        share = 100.0 * me["tilted_steps"] / steps
        h = me["max_height_above_road"]
        fault = me["lone_rolls"] > 0 or h > 4
        bad += fault
        totals[0] += me["rolls"]; totals[1] += me["lone_rolls"]; totals[2] += me["tilted_steps"]
        totals[3] += steps; totals[4] = max(totals[4], h)
        print(f"| {event} | {seed} | {me['rolls']} | {me['lone_rolls']} | {me['tilted_steps']} ({share:.2f} %) | "
              f"{h:.2f} | {'yes' if r['finished'] else 'no'} |{' **out of bounds**' if fault else ''}")
print(f"\nall races: {totals[0]} rolls, {totals[1]} with no cause, "
      f"{100.0 * totals[2] / max(1, totals[3]):.2f} % of steps tilted, highest {totals[4]:.2f} above the road; "
      f"{bad} race(s) out of bounds")
tilted = 100.0 * totals[2] / max(1, totals[3])
sys.exit(1 if bad or tilted >= 1 else 0)
PY
