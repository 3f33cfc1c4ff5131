#!/usr/bin/env bash
# The controls page in a whole headless run driven by --input: OPTIONS,
# CONTROLS, a click on the attack key, F; the binding is in the profile the
# next run reads (--dump-profile).
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "controls run: $*"; exit 1; }
value() { "$game" --data-dir "$dir/d" --dump-profile | grep -o "\"$1\":{[^}]*}" || true; }

# At 1280 x 720: OPTIONS is the menu's row 1, CONTROLS the window's row 5,
# the attack key the page's fifth row.
cat > "$dir/bind.json" <<JSON
{"events": [
 {"frame": 2, "type": "key_tap", "key": "Space"},
 {"frame": 40, "type": "pointer_tap", "x": 100, "y": 272},
 {"frame": 60, "type": "pointer_tap", "x": 640, "y": 492},
 {"frame": 80, "type": "pointer_tap", "x": 640, "y": 404},
 {"frame": 90, "type": "key_tap", "key": "F"}
]}
JSON
"$game" --headless --data-dir "$dir/d" --input "$dir/bind.json" --steps 200 2>"$dir/bind.log"
grep -q '"value":"F"' <<<"$(value bind_attack_key)" || fail "attack key after binding: $(value bind_attack_key)"
grep -q '"value":"Left Shift"' <<<"$(value bind_nitro_key)" || fail "nitro key: $(value bind_nitro_key)"
# A second run keeps it and reads it without a complaint.
"$game" --headless --data-dir "$dir/d" --steps 50 2>"$dir/again.log"
grep -q '"value":"F"' <<<"$(value bind_attack_key)" || fail "attack key after a restart: $(value bind_attack_key)"
! grep -q "default bindings" "$dir/again.log" || fail "the stored bindings were refused"
echo "controls run: ok"
