#!/usr/bin/env bash
# The whole program: with $20,000 and car F (the event list opened once), the
# shop button, BUY on car D, BUY on car C (refused: F is still to be sold),
# back to the list (F sells for $900); then the stored profile.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "buy through the shop: $*"; exit 1; }

"$game" --verbose --headless --data-dir "$dir" --scene scene_missions --steps 5 >"$dir/prepare.log" 2>&1 ||
    fail "the first run failed: $(tail -3 "$dir/prepare.log")"
sqlite3 "$dir/profile.db" "update profile set ivalue=20000 where key='money';
    update profile set ivalue=0 where key='car_number'; update profile set ivalue=0 where key='pre_car_number';"

# 960 x 540: the shop button centred at (577, 270), BUY at (898, 408).
cat >"$dir/input.json" <<'JSON'
{"events": [
  {"frame": 1, "type": "screen", "width": 960, "height": 540},
  {"frame": 8, "type": "pointer_move", "x": 577, "y": 270},
  {"frame": 12, "type": "pointer_tap", "x": 577, "y": 270},
  {"frame": 30, "type": "key_tap", "key": "D"},
  {"frame": 40, "type": "pointer_tap", "x": 898, "y": 408},
  {"frame": 50, "type": "key_tap", "key": "Return"},
  {"frame": 60, "type": "key_tap", "key": "Right"},
  {"frame": 70, "type": "pointer_tap", "x": 898, "y": 408},
  {"frame": 80, "type": "key_tap", "key": "Return"},
  {"frame": 90, "type": "key_tap", "key": "Escape"},
  {"frame": 110, "type": "key_tap", "key": "Return"}
]}
JSON
"$game" --verbose --headless --data-dir "$dir" --scene scene_missions --input "$dir/input.json" --steps 200 >"$dir/run.log" 2>&1 ||
    fail "the run failed: $(tail -3 "$dir/run.log")"
grep -q 'scene "scene_shop" asked for' "$dir/run.log" || fail "the shop button did not open the shop"
grep -q 'scene "scene_missions" asked for' "$dir/run.log" || fail "Escape did not lead back to the list"

"$game" --data-dir "$dir" --dump-profile >"$dir/profile.json" 2>"$dir/dump.log" || fail "no profile dump"
expect() {
    grep -q "\"$1\":{\"kind\":\"int\",\"value\":$2}" "$dir/profile.json" ||
        fail "$1 is not $2: $(grep -o "\"$1\":{[^}]*}" "$dir/profile.json")"
}
expect car_number 1
expect money 15400
expect pre_car_number 1
expect car_cost 0
for key in lvl_armor lvl_hydra lvl_tire lvl_engine; do expect "$key" 0; done
expect lvl_weapon 3
expect lvl_nitro 3
echo "buy through the shop: ok"
