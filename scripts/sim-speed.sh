#!/usr/bin/env bash
# Races every event headless with the bot, one process at a time, and prints
# per event the fixed steps, the game time they make (76 steps a second), the
# wall time of the whole process and the ratio of the two, and the process's
# CPU time (on a busy machine wall time grows while CPU time stays). Given a second
# binary (an older build, say), both race every event in turn and the table
# shows them side by side. Each figure is the fastest of the repeats, which
# keeps a busy machine's noise out of it.
#   scripts/sim-speed.sh [repeats=1] [seed=1] [binary=build/release/scrapline] [other-binary]
set -euo pipefail
repeats=${1:-1}
seed=${2:-1}
binaries=("${3:-build/release/scrapline}")
[ -n "${4:-}" ] && binaries+=("$4")
for b in "${binaries[@]}"; do
    [ -x "$b" ] || { echo "no game binary at $b (make build)" >&2; exit 2; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

python3 - "$out" "$repeats" "$seed" "${binaries[@]}" <<'PY'
import json, os, resource, subprocess, sys, time
out, repeats, seed, binaries = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
STEPS_PER_SECOND = 76

def race(binary, event, run):
    data = os.path.join(out, f"d{binaries.index(binary)}-{event}-{run}")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    started = time.perf_counter()
    done = subprocess.run([binary, "--headless", "--data-dir", data, "--simulate",
                           "--scene", f"scene{event}", "--seed", seed],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    wall = time.perf_counter() - started
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
    lines = done.stdout.splitlines()
    result = json.loads(lines[-1]) if lines else {}
    return result.get("steps", 0), result.get("finished", False), wall, cpu

head = "| event |"
rule = "|---|"
for b in binaries:
    name = os.path.basename(os.path.dirname(os.path.abspath(b))) or b
    head += f" steps ({name}) | game s | wall s | ratio | cpu s |"
    rule += "---|---|---|---|---|"
print(head)
print(rule)
totals = [[0, 0.0, 0.0] for _ in binaries]
for event in range(25):
    row = f"| {event} |"
    for i, b in enumerate(binaries):
        runs = [race(b, event, r) for r in range(repeats)]
        steps, finished, _, _ = runs[0]
        wall = min(r[2] for r in runs)
        cpu = min(r[3] for r in runs)
        game = steps / STEPS_PER_SECOND
        totals[i][0] += game
        totals[i][1] += wall
        totals[i][2] += cpu
        mark = "" if finished else " (unfinished)"
        row += f" {steps}{mark} | {game:.1f} | {wall:.2f} | {game / wall:.0f}× | {cpu:.2f} |"
    print(row, flush=True)
row = "| all |"
for game, wall, cpu in totals:
    row += f" | {game:.1f} | {wall:.2f} | {game / wall:.0f}× | {cpu:.2f} |"
print(row)
PY
