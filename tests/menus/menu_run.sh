#!/usr/bin/env bash
# The menu in whole runs driven by --input: the cheat keys, the clear-memory
# notice and its restart, EXIT, and no link opened at quit.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "menu run: $*"; exit 1; }
value() { "$game" --data-dir "$1" --dump-profile | grep -o "\"$2\":{[^}]*}" || true; }

# The menu at 1280 x 720 (the first-launch resolution): PLAY is row 0, EXIT row 2.
play='"x": 100, "y": 218'
exit_button='"x": 100, "y": 328'

# S and D held, F11: a million and every event; Return closes the notice.
cat > "$dir/cheat.json" <<JSON
{"events": [
 {"frame": 2, "type": "key_tap", "key": "Space"},
 {"frame": 20, "type": "key_down", "key": "S"}, {"frame": 20, "type": "key_down", "key": "D"},
 {"frame": 30, "type": "key_tap", "key": "F11"},
 {"frame": 40, "type": "key_up", "key": "S"}, {"frame": 40, "type": "key_up", "key": "D"},
 {"frame": 50, "type": "key_tap", "key": "Return"}
]}
JSON
"$game" --headless --data-dir "$dir/a" --input "$dir/cheat.json" --steps 200 2>"$dir/cheat.log"
grep -q '"value":1000000' <<<"$(value "$dir/a" money)" || fail "money after the cheat: $(value "$dir/a" money)"
grep -q '"value":25' <<<"$(value "$dir/a" event_open)" || fail "event_open after the cheat: $(value "$dir/a" event_open)"

# F12, then OK: the profile starts again from the first launch, the splash
# plays, and a click on PLAY asks for the event list.
cat > "$dir/clear.json" <<JSON
{"events": [
 {"frame": 2, "type": "key_tap", "key": "Space"},
 {"frame": 20, "type": "key_down", "key": "S"}, {"frame": 20, "type": "key_down", "key": "D"},
 {"frame": 30, "type": "key_tap", "key": "F12"},
 {"frame": 40, "type": "key_up", "key": "S"}, {"frame": 40, "type": "key_up", "key": "D"},
 {"frame": 50, "type": "key_tap", "key": "Return"},
 {"frame": 60, "type": "key_tap", "key": "Space"},
 {"frame": 80, "type": "pointer_tap", $play}
]}
JSON
"$game" --verbose --headless --data-dir "$dir/a" --input "$dir/clear.json" --steps 300 2>"$dir/clear.log"
grep -q '"value":5000' <<<"$(value "$dir/a" money)" || fail "money after clearing: $(value "$dir/a" money)"
[ -z "$(value "$dir/a" event_open)" ] || fail "event_open survived the clearing"
grep -q 'VARS IS DEFAULT' "$dir/clear.log" || fail "no first-launch line after clearing"
grep -q 'scene "scene_splash" asked for' "$dir/clear.log" || fail "OK did not restart from the splash"
grep -q 'scene "scene_missions" asked for' "$dir/clear.log" || fail "PLAY did not ask for the event list"

# A click on EXIT ends the run at once with exit code 0 (well before the step limit).
cat > "$dir/exit.json" <<JSON
{"events": [{"frame": 2, "type": "key_tap", "key": "Space"}, {"frame": 20, "type": "pointer_tap", $exit_button}]}
JSON
set +e
"$game" --verbose --headless --data-dir "$dir/b" --input "$dir/exit.json" --steps 1000000 2>"$dir/exit.log"
code=$?
set -e
[ "$code" -eq 0 ] || fail "EXIT gave exit code $code"
grep -q 'quit' "$dir/exit.log" || fail "EXIT did not quit"

# No link is opened at quit, whatever lies in the asset folder.
assets="$dir/assets"
mkdir -p "$assets" "$dir/bin"
for entry in "$(dirname "$0")/../../assets/"*; do ln -s "$(cd "$(dirname "$entry")" && pwd)/$(basename "$entry")" "$assets/"; done
printf '[InternetShortcut]\nURL=https://example.invalid/\n' > "$assets/play.url"
printf '#!/bin/sh\ntouch "%s/opened"\n' "$dir" > "$dir/bin/xdg-open"
chmod +x "$dir/bin/xdg-open"
PATH="$dir/bin:$PATH" SCRAPLINE_ASSETS="$assets" "$game" --headless --data-dir "$dir/c" --input "$dir/exit.json" --steps 100000 2>/dev/null
[ ! -e "$dir/opened" ] || fail "something was opened at quit"
echo "menu run: ok"
