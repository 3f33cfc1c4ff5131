#!/usr/bin/env bash
# Starts the game N times under a fresh virtual display, each with an empty
# data folder (a first launch), and prints the median time of each start-up
# step the game logs with SCRAPLINE_TRACE_STARTUP=1, up to the first picture.
#   scripts/startup-time.sh [runs=9] [binary=build/release/scrapline] [WxH=1280x720]
# The display runs a window manager (openbox, when installed), as a desktop
# does: without one, SDL waits 100 ms for an answer to "full screen" that
# never comes. STARTUP_WM=none leaves it out.
set -euo pipefail
runs=${1:-9}
binary=${2:-build/release/scrapline}
size=${3:-1280x720}
[ -x "$binary" ] || { echo "no game binary at $binary (make build)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 2; }
out=$(mktemp -d)
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
wm=none
if [ "${STARTUP_WM:-openbox}" != none ] && command -v openbox >/dev/null; then
    DISPLAY=$display openbox >"$out/wm.log" 2>&1 &
    wm_pid=$!
    trap 'kill "$wm_pid" "$xvfb" 2>/dev/null; wait "$wm_pid" "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
    for _ in $(seq 50); do DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
    wm=openbox
fi
echo "display $display, window manager: $wm"

for i in $(seq 1 "$runs"); do
    if ! DISPLAY=$display SCRAPLINE_TRACE_STARTUP=1 "$binary" --verbose --data-dir "$out/d$i" --steps 1 \
        --screenshot "$out/s$i.png" >/dev/null 2>"$out/r$i.log"; then
        echo "run $i failed:" >&2
        tail -5 "$out/r$i.log" >&2
        exit 1
    fi
done

python3 - "$out" "$runs" <<'PY'
import re, statistics, sys
out, runs = sys.argv[1], int(sys.argv[2])
steps = {}
for i in range(1, runs + 1):
    for line in open(f"{out}/r{i}.log"):
        m = re.search(r"startup: (.+) after (\d+) ms", line)
        if m:
            steps.setdefault(m.group(1), []).append(int(m.group(2)))
if "first picture" not in steps:
    sys.exit("no \"first picture\" line: is the binary built with the start-up trace?")
for name, ms in steps.items():
    print(f"{name:>20}: median {statistics.median(ms):6.0f} ms   (min {min(ms)}, max {max(ms)}, {len(ms)} runs)")
PY
