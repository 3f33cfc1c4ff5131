#!/usr/bin/env bash
# The whole career headless on seed 5 ends completed, every line adds up and
# the profile agrees; a profile with $1,000, car F and event 5 open is stuck
# on event 5 for want of car D.
set -uo pipefail
game="$1"
check="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "simulate career: $*"; exit 1; }

"$game" --simulate-career --seed 5 --data-dir "$dir/run" >"$dir/run.jsonl" 2>"$dir/run.log"
rc=$?
[ "$rc" -eq 0 ] || fail "seed 5 exited $rc: $(tail -3 "$dir/run.log") $(tail -1 "$dir/run.jsonl")"
"$check" completed "$dir/run.jsonl" "$dir/run/profile.db" || fail "seed 5: $(tail -1 "$dir/run.jsonl")"

mkdir -p "$dir/stuck"
"$check" stuck-profile "$dir/stuck/profile.db" || fail "cannot write the stuck profile"
"$game" --simulate-career --seed 1 --data-dir "$dir/stuck" >"$dir/stuck.jsonl" 2>"$dir/stuck.log"
rc=$?
[ "$rc" -eq 4 ] || fail "the stuck profile exited $rc, not 4: $(tail -1 "$dir/stuck.jsonl")"
"$check" stuck "$dir/stuck.jsonl" || fail "stuck: $(tail -1 "$dir/stuck.jsonl")"
echo "simulate career: ok"
