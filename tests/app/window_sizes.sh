#!/usr/bin/env bash
# A window under a window manager (openbox): a full-screen profile opens in
# full screen; --window 800x600 on it opens that window; the picture follows a
# resize; Alt+Enter goes full screen at the profile's resolution and back into
# a window that fits the desktop's work area with its title bar. Pictures are
# taken with F2.
set -euo pipefail
game="$1"
command -v openbox >/dev/null || { echo "openbox is not installed (scripts/install-deps.sh)"; exit 1; }
source "$(dirname "$0")/x_session.sh"
x_home "$game"

x_server 1280x720x24 <<'INNER'
# F2, then the size of the new picture ("W x H").
picture() {
    local before; before=$(shots)
    xdotool key F2
    wait_for "[ \$(shots) -gt $before ]" 30
    sleep 0.3
    file "$(find "$SHOTS" -name 'scrapline-*.png' -newer "$DATA/mark" | sort | tail -1)" |
        sed -E 's/.*PNG image data, ([0-9]+ x [0-9]+).*/\1/'
    touch "$DATA/mark"
}
client() { xwininfo -id "$wid" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w " x " h}'; }
expect() { [ "$2" = "$3" ] || { echo "$1: $2, expected $3" >&2; exit 1; }; }
settle() { sleep 2; }

openbox >/dev/null 2>&1 &
ob=$!
sleep 1
# A profile in full screen (the first-launch value) at 1280 x 720.
"$GAME" --data-dir "$DATA" --headless --steps 1 --scene scene_base >/dev/null 2>&1
touch "$DATA/mark"
# Without --window the window opens in full screen, its picture at the profile's resolution.
x_start
x_focus
settle
expect "a full-screen profile: the window" "$(client)" "1280 x 720"
expect "a full-screen profile: the picture" "$(picture)" "1280 x 720"
kill $pid
wait $pid || true
: >"$DATA/scrapline.log"
x_start --window 800x600 --scene scene_base
trap 'kill $pid $ob 2>/dev/null || true' EXIT
x_focus
settle
expect "--window 800x600 on a full-screen profile: the window" "$(client)" "800 x 600"
expect "--window 800x600: the picture" "$(picture)" "800 x 600"

xdotool windowsize "$wid" 1200 500
settle
expect "resized: the window" "$(client)" "1200 x 500"
expect "resized: the picture" "$(picture)" "1200 x 500"

xdotool key alt+Return
settle
expect "Alt+Enter: the full-screen window" "$(client)" "1280 x 720"
expect "Alt+Enter: the picture at the profile's resolution" "$(picture)" "1280 x 720"

# Back into a window as big as the screen: it shrinks to fit with its frame.
xdotool key alt+Return
settle
xdotool windowsize "$wid" 1280 720
settle
xdotool key alt+Return
settle
xdotool key alt+Return
settle
read -r top < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -E 's/.*= ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)/\3/')
read -r bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -E 's/.*= ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)/\4/')
y=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ {print $4}')
h=$(xwininfo -id "$wid" | awk '/^  Height:/ {print $2}')
[ "$(( y - top ))" -ge 0 ] && [ "$(( y + h + bottom ))" -le 720 ] ||
    { echo "the window (y $y, height $h, title bar $top, frame $bottom) does not fit the 720-pixel screen" >&2; exit 1; }
expect "back in a window: the picture is the window's size" "$(picture)" "$(client)"
kill $pid
wait $pid || true
INNER
# The last switch was into a window: stored; --window itself stores nothing.
"$game" --data-dir "$DATA" --dump-profile | grep -q '"screen_mode":{"kind":"float","value":0' ||
    { echo "screen_mode is not stored as 0 after Alt+Enter into a window"; exit 1; }
echo "window sizes: ok"
