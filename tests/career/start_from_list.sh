#!/usr/bin/env bash
# The whole program: on a fresh profile a click on the first row of the event
# list and then on the start button asks for the first race; a click on the
# second row (blocked) and the start button asks for nothing.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "start from the list: $*"; exit 1; }

# Row k of the six at 960 x 540: x 14..220, y 143 + 41 k, 41 high; the start button centred at (480, 173).
clicks() {
    cat <<JSON
{"events": [
  {"frame": 1, "type": "screen", "width": 960, "height": 540},
  {"frame": 8, "type": "pointer_move", "x": 117, "y": $1},
  {"frame": 10, "type": "pointer_tap", "x": 117, "y": $1},
  {"frame": 14, "type": "pointer_move", "x": 480, "y": 173},
  {"frame": 22, "type": "pointer_tap", "x": 480, "y": 173}
]}
JSON
}

clicks 164 >"$dir/first.json"
"$game" --verbose --headless --data-dir "$dir/a" --scene scene_missions --input "$dir/first.json" --steps 60 >"$dir/a.log" 2>&1 ||
    fail "the run failed: $(tail -3 "$dir/a.log")"
grep -q 'scene "scene0" asked for' "$dir/a.log" || fail "the first row and start did not ask for scene0"

clicks 205 >"$dir/second.json"
"$game" --verbose --headless --data-dir "$dir/b" --scene scene_missions --input "$dir/second.json" --steps 60 >"$dir/b.log" 2>&1 ||
    fail "the run failed: $(tail -3 "$dir/b.log")"
if grep -q 'scene "scene[0-9]*" asked for' "$dir/b.log"; then fail "a blocked event was started"; fi
echo "start from the list: ok"
