#!/usr/bin/env bash
# A counted run with --screenshot that a signal stops before its step writes
# no picture and exits 128 + the signal; left to its step it writes one.
# Runs on an X server of its own.
set -euo pipefail
game="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" GAME="$game" TMPD="$tmp"
mkdir -p "$HOME"
cat >"$tmp/inner.sh" <<'INNER'
set -euo pipefail
fail() { echo "stopped screenshot: $*" >&2; exit 1; }
# HUP comes while the game starts, before its first picture; the others in play.
for sig in TERM INT HUP; do
    rm -f "$TMPD/data/scrapline.log"  # the line waited for below comes from this run
    SCRAPLINE_TRACE_STARTUP=1 "$GAME" --window 640x360 --data-dir "$TMPD/data" --steps 1000000 \
        --screenshot "$TMPD/shot.png" 2>"$TMPD/err" &
    pid=$!
    if [ "$sig" = HUP ]; then
        for _ in $(seq 1200); do grep -q "startup: systems ready" "$TMPD/data/scrapline.log" 2>/dev/null && break; sleep 0.01; done
    else
        for _ in $(seq 1200); do grep -q "startup: first picture" "$TMPD/data/scrapline.log" 2>/dev/null && break; sleep 0.1; done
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
    grep -q "no screenshot written" "$TMPD/err" || fail "SIG$sig: no line says why: $(cat "$TMPD/err")"
done
"$GAME" --window 640x360 --data-dir "$TMPD/data" --steps 10 --screenshot "$TMPD/shot.png" 2>/dev/null ||
    fail "a run left to its step failed"
file "$TMPD/shot.png" | grep -q "PNG image data" || fail "no picture after a run left to its step"
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/inner.sh"
echo "stopped screenshot: ok"
