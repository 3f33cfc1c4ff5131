#!/usr/bin/env bash
# A race played in a window with real X key events and --record, then
# replayed headless with --input: the same race summary (wall time aside)
# and the same profile. The window runs on an X server of its own, so no
# other window takes its keys.
set -euo pipefail
game="$1"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
    echo "record/replay: skipped (needs xvfb-run and xdotool)"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "record/replay: $*"; exit 1; }
export GAME="$game" DIR="$dir"

cat > "$dir/play.sh" <<'INNER'
set -euo pipefail
fail() { echo "record/replay: $*"; exit 1; }
profile() { "$GAME" --data-dir "$DIR/played" --dump-profile; }
"$GAME" --window 960x540 --data-dir "$DIR/played" --scene scene2 --seed 11 --autopilot \
    --record "$DIR/race.json" > "$DIR/played.out" 2> "$DIR/played.err" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
wid=$(xdotool search --sync --name '^Scrapline$' | head -1)
xdotool windowfocus --sync "$wid"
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
    grep -q '"finished"' "$DIR/played.out" && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before the race did: $(tail -3 "$DIR/played.err")"
    sleep 1
done
grep -q '"finished"' "$DIR/played.out" || fail "the race did not finish"
# Space confirms the results once they take it; then the race is paid and counted.
before=$(profile | grep -o '"gc_[a-z]*":{[^}]*}')
for _ in $(seq 1 120); do
    xdotool key space
    sleep 1
    [ "$(profile | grep -o '"gc_[a-z]*":{[^}]*}')" != "$before" ] && break
done
[ "$(profile | grep -o '"gc_[a-z]*":{[^}]*}')" != "$before" ] || fail "the results were never confirmed"
sleep 1
kill -TERM "$pid"  # the game stops at its next frame and writes the recording
set +e
wait "$pid"
code=$?
set -e
trap - EXIT
[ "$code" -eq 143 ] || fail "the recorded run ended with exit code $code, not 143 (128 + SIGTERM)"
INNER
xvfb-run -a -s "-screen 0 1280x720x24" bash "$dir/play.sh"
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
