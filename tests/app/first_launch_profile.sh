#!/usr/bin/env bash
# Runs the game headless on an empty profile and checks what it stored.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$game" --headless --data-dir "$dir" --steps 5
json=$("$game" --data-dir "$dir" --dump-profile)
check() {
    if ! grep -q -- "$1" <<<"$json"; then
        echo "missing in profile: $1"
        exit 1
    fi
}
check '"money":{"kind":"int","value":5000}'
check '"car_number":{"kind":"int","value":-1}'
check '"lvl_weapon":{"kind":"int","value":3}'
check '"lvl_nitro":{"kind":"int","value":3}'
check '"resolution":{"kind":"float","value":0.4'
nothing=$(grep -o '"value":"NOTHING"' <<<"$json" | wc -l)
[ "$nothing" -eq 60 ] || { echo "expected 60 NOTHING keys, got $nothing"; exit 1; }

# A damaged profile: the game starts with defaults, keeps the damaged file aside, exits 0.
head -c 4096 /dev/urandom > "$dir/profile.db"
rm -f "$dir/profile.db-wal" "$dir/profile.db-shm"
"$game" --headless --data-dir "$dir" --steps 5
ls "$dir"/profile.db.corrupt-* >/dev/null
"$game" --data-dir "$dir" --dump-profile | grep -q '"money":{"kind":"int","value":5000}'

# A bad option prints the usage and exits 2.
set +e
"$game" --no-such-option 2>/dev/null
[ $? -eq 2 ] || { echo "bad option did not exit 2"; exit 1; }
echo "first launch profile: ok"
