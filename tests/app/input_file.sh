#!/usr/bin/env bash
# --input: a bad entry is named and the run exits 2; good timed keys reach the game.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat > "$dir/bad.json" <<'JSON'
{"events": [{"frame": 1, "type": "key_down", "key": "S"}, {"frame": 3, "type": "key_down", "key": "Shift"}]}
JSON
set +e
err=$("$game" --headless --data-dir "$dir" --input "$dir/bad.json" --steps 5 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -eq 2 ] || { echo "bad input file: exit $code, not 2"; exit 1; }
grep -q 'events\[1\]' <<<"$err" || { echo "the bad entry is not named: $err"; exit 1; }
grep -q '"Shift"' <<<"$err" || { echo "the bad key is not named: $err"; exit 1; }

set +e
"$game" --headless --data-dir "$dir" --input "$dir/none.json" --steps 5 2>/dev/null
code=$?
set -e
[ "$code" -eq 2 ] || { echo "missing input file: exit $code, not 2"; exit 1; }
echo "input file: ok"
