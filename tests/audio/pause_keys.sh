#!/usr/bin/env bash
# Real X key events in a windowed race: Escape opens the race's options
# window (the game time stops), Escape again closes it, and the race runs on
# to its last step. Runs on an X server of its own.
set -euo pipefail
source "$(dirname "$0")/../app/x_session.sh"
x_home "$1"

x_server 1024x768x24 <<'INNER' || { cat "$DATA.err" >&2 || true; exit 1; }
log="$DATA/scrapline.log"
x_start --window 640x360 --scene scene0 --autopilot --steps 600
x_focus
xdotool key Escape
wait_for 'grep -q "pause: options window opened" "$log"' 30
sleep 1
kill -0 $pid 2>/dev/null || { echo "the game ended while paused" >&2; exit 1; }
xdotool key Escape
wait_for 'grep -q "options window closed" "$log"' 30
sleep 0.5
[ "$(grep -c "pause: options window opened" "$log")" -eq 1 ] || { echo "the closing Escape opened the window again" >&2; exit 1; }
# The race runs on to its last step and the game ends by itself.
wait_for '! kill -0 $pid 2>/dev/null' 120 ||
    { echo "the race did not run on after the window closed" >&2; exit 1; }
trap - EXIT
wait $pid
INNER
if grep -q "run stopped" "$DATA/scrapline.log"; then echo "the game time stood still"; exit 1; fi
echo "pause keys: ok"
