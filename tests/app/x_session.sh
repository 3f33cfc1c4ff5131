# Sourced by the tests that drive the game's window with real X events.
#   x_home GAME          a home, config and data folder below a temporary
#                        folder removed on exit; $GAME $DATA $SHOTS $TMPD
#   x_server SCREEN      runs the script on stdin on an X server of its own
#                        ("WxHxD"), with these helpers loaded
# and, in that script:
#   wait_for CMD SECS [STEP]   waits for CMD to succeed (fails on time-out)
#   shots                      the pictures the screenshot keys saved
#   x_start ARGS...            the game in a window, logging its start-up;
#                              $pid, killed on exit; its errors in $DATA.err
#   x_focus                    waits for its first picture, focuses it: $wid

x_session="${BASH_SOURCE[0]}"

x_home() {
    export GAME="$1"
    TMPD=$(mktemp -d)
    trap 'rm -rf "$TMPD"' EXIT
    export TMPD HOME="$TMPD/home" XDG_CONFIG_HOME="$TMPD/config" DATA="$TMPD/data" SHOTS="$TMPD/home/Shots"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$DATA"
    echo 'XDG_PICTURES_DIR="$HOME/Shots"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
}

x_server() {
    { echo "set -euo pipefail"; echo "source '$x_session'"; cat; } >"$TMPD/inner.sh"
    xvfb-run -a -s "-screen 0 $1" bash "$TMPD/inner.sh"
}

wait_for() {
    local step="${3:-0.1}" end=$((SECONDS + $2))
    until eval "$1"; do
        [ "$SECONDS" -lt "$end" ] || { echo "timed out waiting for: $1" >&2; return 1; }
        sleep "$step"
    done
}

shots() { find "$SHOTS" -name 'scrapline-*.png' 2>/dev/null | wc -l; }

x_start() {
    SCRAPLINE_TRACE_STARTUP=1 "$GAME" --data-dir "$DATA" "$@" 2>"$DATA.err" &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
}

x_focus() {
    wait_for 'grep -q "startup: first picture" "$DATA/scrapline.log" 2>/dev/null' 120
    wid=$(xdotool search --sync --name '^Scrapline$' | head -1)
    xdotool windowfocus --sync "$wid"
}
