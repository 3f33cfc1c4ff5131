#!/usr/bin/env bash
# Print Screen in a windowed run saves one PNG of the game's picture in the
# pictures folder that user-dirs.dirs names; F2 saves another beside it.
# Runs on an X server of its own, so a developer's desktop gets no keys.
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
x_home "$1"

x_server 1024x768x24 <<'INNER'
x_start --window 640x360
x_focus
xdotool key Print
wait_for '[ "$(shots)" -ge 1 ]' 30
sleep 0.5
[ "$(shots)" -eq 1 ] || { echo "Print Screen saved $(shots) pictures, not 1" >&2; exit 1; }
xdotool key F2
wait_for '[ "$(shots)" -ge 2 ]' 30
kill $pid
wait $pid || true
INNER

mapfile -t pictures < <(find "$SHOTS" -name 'scrapline-*.png' | sort)
[ ${#pictures[@]} -eq 2 ] || { echo "expected 2 pictures, found ${#pictures[@]}"; exit 1; }
for p in "${pictures[@]}"; do
    [[ "$(basename "$p")" =~ ^scrapline-[0-9]{8}-[0-9]{6}(-2)?\.png$ ]] || { echo "bad name $p"; exit 1; }
    file "$p" | grep -Eq "PNG image data, [0-9]+ x [0-9]+" || { echo "not a PNG: $(file "$p")"; exit 1; }
done
grep -q "screenshot saved: $SHOTS/" "$DATA/scrapline.log" || { echo "no log line for the screenshot"; exit 1; }
echo "screenshot key: ok"
