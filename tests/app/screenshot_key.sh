#!/usr/bin/env bash
# Print Screen in a windowed run saves one PNG of the game's picture in the
# pictures folder that user-dirs.dirs names; F2 saves another beside it.
# Runs on an X server of its own, so a developer's desktop gets no keys.
set -euo pipefail
game="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
echo 'XDG_PICTURES_DIR="$HOME/Shots"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
export GAME="$game" DATA="$tmp/data" SHOTS="$HOME/Shots"

# Waits up to $2 seconds for the command $1 to succeed.
cat >"$tmp/inner.sh" <<'INNER'
set -euo pipefail
wait_for() {
    for _ in $(seq $(( $2 * 10 ))); do eval "$1" && return 0; sleep 0.1; done
    echo "timed out waiting for: $1" >&2
    return 1
}
shots() { find "$SHOTS" -name 'scrapline-*.png' 2>/dev/null | wc -l; }
SCRAPLINE_TRACE_STARTUP=1 "$GAME" --window 640x360 --data-dir "$DATA" 2>"$DATA.err" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wait_for 'grep -q "startup: first picture" "$DATA/scrapline.log" 2>/dev/null' 120
wid=$(xdotool search --sync --name '^Scrapline$' | head -1)
xdotool windowfocus --sync "$wid"
xdotool key Print
wait_for '[ "$(shots)" -ge 1 ]' 30
sleep 0.5
[ "$(shots)" -eq 1 ] || { echo "Print Screen saved $(shots) pictures, not 1" >&2; exit 1; }
xdotool key F2
wait_for '[ "$(shots)" -ge 2 ]' 30
kill $pid
wait $pid || true
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/inner.sh"

mapfile -t pictures < <(find "$SHOTS" -name 'scrapline-*.png' | sort)
[ ${#pictures[@]} -eq 2 ] || { echo "expected 2 pictures, found ${#pictures[@]}"; exit 1; }
for p in "${pictures[@]}"; do
    [[ "$(basename "$p")" =~ ^scrapline-[0-9]{8}-[0-9]{6}(-2)?\.png$ ]] || { echo "bad name $p"; exit 1; }
    file "$p" | grep -Eq "PNG image data, [0-9]+ x [0-9]+" || { echo "not a PNG: $(file "$p")"; exit 1; }
done
grep -q "screenshot saved: $SHOTS/" "$DATA/scrapline.log" || { echo "no log line for the screenshot"; exit 1; }
echo "screenshot key: ok"
