#!/usr/bin/env bash
# A race played in a window with real X key events and --record, then
# replayed headless with --input: the same race summary (wall time aside)
# and the same profile. Needs a display (Xvfb) and xdotool.
set -euo pipefail
game="$1"
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
    echo "record/replay: skipped (needs a display and xdotool)"
    exit 77
fi
dir=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "record/replay: $*"; exit 1; }
profile() { "$game" --data-dir "$1" --dump-profile; }

"$game" --window 960x540 --data-dir "$dir/played" --scene scene2 --seed 11 --autopilot \
    --record "$dir/race.json" > "$dir/played.out" 2> "$dir/played.err" &
pid=$!
wid=$(xdotool search --sync --name Scrapline | head -1)
xdotool windowfocus --sync "$wid" >/dev/null 2>&1 || true
sleep 6  # the countdown
for _ in 1 2 3 4 5; do
    xdotool key shift
    sleep 1.5
    xdotool key space
    sleep 1
done
xdotool key c
sleep 2
xdotool key c
for _ in $(seq 1 400); do
    grep -q '"finished"' "$dir/played.out" && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before the race did: $(tail -3 "$dir/played.err")"
    sleep 1
done
grep -q '"finished"' "$dir/played.out" || fail "the race did not finish"
# Space confirms the results once they take it; then the race is paid and counted.
before=$(profile "$dir/played")
for _ in $(seq 1 120); do
    xdotool key space
    sleep 1
    [ "$(profile "$dir/played")" != "$before" ] && break
done
[ "$(profile "$dir/played")" != "$before" ] || fail "the results were never confirmed"
sleep 1
kill -TERM "$pid"  # the game stops at its next frame and writes the recording
set +e
wait "$pid"
code=$?
set -e
pid=""
[ "$code" -eq 143 ] || fail "the recorded run ended with exit code $code, not 143 (128 + SIGTERM)"
grep -q '"key_down"' "$dir/race.json" || fail "no key was recorded"

"$game" --headless --data-dir "$dir/replayed" --autopilot --input "$dir/race.json" > "$dir/replayed.out" 2> "$dir/replayed.err" \
    || fail "the replay failed: $(tail -3 "$dir/replayed.err")"
strip() { sed -E 's/"wall_s":[0-9.e+-]+,?//' "$1"; }
[ "$(strip "$dir/played.out")" = "$(strip "$dir/replayed.out")" ] ||
    fail "the replay ended another way:
played:   $(cat "$dir/played.out")
replayed: $(cat "$dir/replayed.out")"
# The window keeps its own drawing quality in the profile; the game state is the rest.
game_state() { "$game" --data-dir "$1" --dump-profile | sed -E 's/"render_quality":\{[^}]*\},?//'; }
game_state "$dir/played" > "$dir/played.json"
game_state "$dir/replayed" > "$dir/replayed.json"
cmp -s "$dir/played.json" "$dir/replayed.json" || fail "the profiles differ: $(diff "$dir/played.json" "$dir/replayed.json" | head -5)"
echo "record/replay: ok ($(grep -c '"frame"' "$dir/race.json") entries)"
