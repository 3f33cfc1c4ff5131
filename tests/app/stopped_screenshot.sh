#!/usr/bin/env bash
# A counted run with --screenshot that a signal stops before its step writes
# no picture and exits 128 + the signal; left to its step it writes one.
# Runs on an X server of its own.
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
x_home "$1"

x_server 1024x768x24 <<'INNER'
fail() { echo "stopped screenshot: $*" >&2; exit 1; }
# HUP comes while the game starts, before its first picture; the others in play.
for sig in TERM INT HUP; do
    rm -f "$DATA/scrapline.log"  # the line waited for below comes from this run
    x_start --window 640x360 --steps 1000000 --screenshot "$TMPD/shot.png"
    if [ "$sig" = HUP ]; then
        wait_for 'grep -q "startup: systems ready" "$DATA/scrapline.log" 2>/dev/null' 12 0.01
    else
        wait_for 'grep -q "startup: first picture" "$DATA/scrapline.log" 2>/dev/null' 120
        sleep 0.5
    fi
    kill -"$sig" "$pid"
    set +e
    wait "$pid"
    rc=$?
    set -e
    want=$((128 + $(kill -l "$sig")))
    [ "$rc" -eq "$want" ] || fail "SIG$sig: exit $rc, not $want"
    [ ! -e "$TMPD/shot.png" ] || fail "SIG$sig: a picture was written"
    grep -q "no screenshot written" "$DATA.err" || fail "SIG$sig: no line says why: $(cat "$DATA.err")"
done
"$GAME" --window 640x360 --data-dir "$DATA" --steps 10 --screenshot "$TMPD/shot.png" 2>/dev/null ||
    fail "a run left to its step failed"
file "$TMPD/shot.png" | grep -q "PNG image data" || fail "no picture after a run left to its step"
INNER
echo "stopped screenshot: ok"
