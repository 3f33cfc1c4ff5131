#!/usr/bin/env bash
# Draws every layout from above into docs/tracks/<layout>_map.png, from the
# file of the first event that drives it (its ramps and barrels).
#   scripts/track-maps.sh [binary=build/release/scrapline]
set -euo pipefail
binary=${1:-build/release/scrapline}
[ -x "$binary" ] || { echo "no game binary at $binary (make build)" >&2; exit 2; }
binary=$(realpath "$binary")
cd "$(dirname "$0")/.."
declare -A seen
for n in $(seq 0 24); do
    file=assets/tracks/scene$n.json
    layout=$(sed -n 's/^ *"layout": *"\([a-z_]*\)".*/\1/p' "$file" | head -n 1)
    [ -n "$layout" ] || { echo "$file: no layout name" >&2; exit 1; }
    [ -z "${seen[$layout]:-}" ] || continue
    seen[$layout]=1
    "$binary" --track-map "$file" --plot "docs/tracks/${layout}_map.png"
    echo "docs/tracks/${layout}_map.png (event $n)"
done
