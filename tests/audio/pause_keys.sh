#!/usr/bin/env bash
# Real X key events in a windowed race: Escape opens the race's options
# window (the game time stops), Escape again closes it, and the race runs on
# to its last step. Runs on an X server of its own.
set -euo pipefail
game="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" GAME="$game" DATA="$tmp/data"
mkdir -p "$HOME"

cat >"$tmp/inner.sh" <<'INNER'
set -euo pipefail
wait_for() {
    for _ in $(seq $(( $2 * 10 ))); do eval "$1" && return 0; sleep 0.1; done
    echo "timed out waiting for: $1" >&2
    return 1
}
log="$DATA/scrapline.log"
SCRAPLINE_TRACE_STARTUP=1 "$GAME" --window 640x360 --data-dir "$DATA" --scene scene0 --autopilot --steps 600 \
    2>"$DATA.err" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wait_for 'grep -q "startup: first picture" "$log" 2>/dev/null' 120
wid=$(xdotool search --sync --name '^Scrapline$' | head -1)
xdotool windowfocus --sync "$wid"
xdotool key Escape
wait_for 'grep -q "pause: options window opened" "$log"' 30
sleep 1
kill -0 $pid 2>/dev/null || { echo "the game ended while paused" >&2; exit 1; }
xdotool key Escape
wait_for 'grep -q "options window closed" "$log"' 30
sleep 0.5
[ "$(grep -c "pause: options window opened" "$log")" -eq 1 ] || { echo "the closing Escape opened the window again" >&2; exit 1; }
# The race runs on to its last step and the game ends by itself.
for _ in $(seq 1200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "the race did not run on after the window closed" >&2; exit 1; fi
trap - EXIT
wait $pid
INNER
mkdir -p "$DATA"
xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/inner.sh" || { cat "$DATA.err" >&2 || true; exit 1; }
if grep -q "run stopped" "$DATA/scrapline.log"; then echo "the game time stood still"; exit 1; fi
echo "pause keys: ok"
