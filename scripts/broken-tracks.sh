#!/usr/bin/env bash
# Loads a broken copy of one track for every case below, in a copy of the
# game's assets, with the game's memory capped; prints one line per case
# (its exit code and the message the game gave) and fails unless every
# case gave one clear message naming the file and kept the game alive.
#
#   scripts/broken-tracks.sh [game] [memory cap in MB]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/release/scrapline}
cap_mb=${2:-1024}
[ -x "$game" ] || { echo "no game at $game (make build first)" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
good="$here/assets/tracks/scene3.json"

# The file with its one-line top-level field $1 ("laps": 3,) given the value the command $2 prints.
top() {
    local line
    line=$(grep -n -m1 "^  \"$1\": " "$good" | cut -d: -f1)
    head -n $((line - 1)) "$good"
    printf '  "%s": ' "$1"
    eval "$2"
    printf ',\n'
    tail -n +$((line + 1)) "$good"
}
# The first entry of a list of the top level ("centre": [ ... ) given another value.
first_of() { awk -v key="\"$1\": [" -v v="$2" 'index($0, key) && !done { print; getline; print "    " v ","; done = 1; next } { print }' "$good"; }
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }
long_text() { printf '"'; repeat x "$1"; printf '"'; }

cases=(
    "centre point 1e9 out|first_of centre '[1e9, 45.2]'"
    "centre point beyond a float (1e39)|first_of centre '[0.0, 1e39]'"
    "200,000 nested lists in laps|top laps \"repeat '[' 200000; repeat ']' 200000\""
    "a number beyond a double (1e999)|top laps 'echo 1e999'"
    "a prize of 2^31|first_of prizes 2147483648"
    "a negative prize|first_of prizes -5"
    "laps of 2^64 - 1|top laps 'echo 18446744073709551615'"
    "a seed of 2^32|top seed 'echo 4294967296'"
    "100,000 numbers where laps go|top laps 'echo \"[\$(seq -s, 100000)]\"'"
    "a theme of a million letters|top theme 'long_text 1000000'"
    "control points in the billions|top control_points 'echo 3000000000'"
    "an unclosed text of a million letters|{ printf '{\"theme\": \"'; repeat x 1000000; }"
    "a cut-off file|head -c 700 \"\$good\""
    "an empty file|true"
    "bytes that are no text|head -c 4096 /dev/urandom"
    "a file of 5 MB|{ cat \"\$good\"; repeat ' ' 5000000; }"
    "a list where the file's object goes|echo '[1, 2, 3]'"
)

export SCRAPLINE_ASSETS="$tmp/assets"
failures=0
run_case() {  # name, then how the file is made ("" = no file, "folder" = a folder)
    local name="$1" make="$2" file="$tmp/assets/tracks/scene3.json"
    rm -rf "$tmp/assets" "$tmp/data"
    cp -r "$here/assets" "$tmp/assets"
    rm -f "$file"
    case "$make" in
        "") ;;
        folder) mkdir "$file" ;;
        *) eval "$make" >"$file" ;;
    esac
    local rc=0
    (ulimit -v $((cap_mb * 1024)); exec timeout 120 "$game" --headless --data-dir "$tmp/data" --scene scene3 --steps 5) \
        >/dev/null 2>"$tmp/err" || rc=$?
    local said
    said=$(grep -a -m1 'cannot load scene "scene3"' "$tmp/err" | cut -c1-160 || true)
    printf '%-42s exit %-3s %s\n' "$name:" "$rc" "${said:-(no message)}"
    # A refused load ends the run with 1; a crash, a kill or the cap end it otherwise.
    if [ "$rc" -ne 1 ] || [[ "$said" != *"$file"* ]] || [ "$(grep -a -c 'cannot load scene' "$tmp/err")" -ne 1 ]; then
        failures=$((failures + 1))
        tail -3 "$tmp/err" | sed 's/^/    /'
    fi
}

for c in "${cases[@]}"; do run_case "${c%%|*}" "${c#*|}"; done
run_case "no file" ""
run_case "a folder in its place" folder

if [ "$failures" -gt 0 ]; then
    echo "$failures of $((${#cases[@]} + 2)) cases did not end in one message naming the file" >&2
    exit 1
fi
echo "all $((${#cases[@]} + 2)) cases: one message naming the file"
