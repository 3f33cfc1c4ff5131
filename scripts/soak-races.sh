#!/usr/bin/env bash
# Runs many seeded races of one event with the bot and checks that no car
# ever had a position that is not a number, stayed below the track longer
# than a wreck or a fall takes, or fell behind by more than half the race.
#   scripts/soak-races.sh [races=100] [scene=scene12] [binary=build/release/scrapline]
set -euo pipefail
races=${1:-100}
scene=${2:-scene12}
binary=${3:-build/release/scrapline}
[ -x "$binary" ] || { echo "no game binary at $binary (make build)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

race() {
    "$binary" --headless --data-dir "$out/d$1" --simulate --scene "$scene" --seed "$1" >"$out/r$1.json" 2>"$out/r$1.log"
    echo $? >"$out/r$1.code"
}
export -f race
export binary out scene
seq 1 "$races" | xargs -P "$(nproc)" -n 1 bash -c 'race "$@"' _

python3 - "$out" "$races" <<'PY'
import json, sys
out, races = sys.argv[1], int(sys.argv[2])
bad = 0
for seed in range(1, races + 1):
    code = open(f"{out}/r{seed}.code").read().strip()
    lines = open(f"{out}/r{seed}.json").read().splitlines()
    if code != "0" or not lines:
        print(f"seed {seed}: exit {code}"); bad += 1; continue
    r = json.loads(lines[-1])
    length = r["control_points"] * r["laps"]
    for car in r["cars"]:
        faults = []
        if not car["finite_position"]: faults.append("position not a number")
        if car["longest_below"] >= 400: faults.append(f"{car['longest_below']} steps below the track")
        if car["passed_point"] <= length / 2: faults.append(f"only {car['passed_point']:.0f} of {length} points")
        if faults:
            print(f"seed {seed}: {car['name']}: " + ", ".join(faults)); bad += 1
print(f"{races} races checked, {bad} faults")
sys.exit(1 if bad else 0)
PY
