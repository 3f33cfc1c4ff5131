#!/usr/bin/env bash
# A simulated race of event 0 with the results screen confirmed: the profile
# shows the prize and bonus paid, the race counted, and after a win the next
# event open with the race time as the event's best time.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() { echo "simulate --confirm: $*"; exit 1; }
# The number after "key": in a one-line JSON text (the first one).
number() { grep -o "\"$1\":-\?[0-9.e+-]*" <<<"$2" | head -1 | cut -d: -f2; }
# The int value of a profile key.
stored_int() { grep -o "\"$1\":{\"kind\":\"int\",\"value\":-\?[0-9]*}" <<<"$2" | grep -o -- '-\?[0-9]*}$' | tr -d '}'; }
stored_text() { grep -o "\"$1\":{\"kind\":\"text\",\"value\":\"[^\"]*\"}" <<<"$2" | sed 's/.*"value":"\(.*\)"}/\1/'; }

race=$("$game" --simulate --scene scene0 --seed 1 --confirm --data-dir "$dir" 2>/dev/null | tail -1)
grep -q '"finished":true' <<<"${race#*\"cars\"*]}" || fail "the player did not finish: $race"
place=$(number place "${race#*\"cars\"*]}")
prize=$(number prize "$race")
bonus=$(number bonus "$race")
profile=$("$game" --data-dir "$dir" --dump-profile)

paid=$(awk -v p="$prize" -v b="$bonus" 'BEGIN { printf "%d", p + b }')
money=$(stored_int money "$profile")
[ "$money" -eq $((5000 + paid)) ] || fail "money $money, expected 5000 + $paid"
[ "$(stored_int gc_money "$profile")" -eq "$paid" ] || fail "gc_money is not $paid"

wins=$(stored_int gc_win "$profile"); wins=${wins:-0}
losses=$(stored_int gc_lose "$profile"); losses=${losses:-0}
if [ "$place" -eq 1 ]; then
    [ "$wins" -eq 1 ] && [ "$losses" -eq 0 ] || fail "a win counted as $wins wins, $losses losses"
    [ "$(stored_int event_open "$profile")" -eq 1 ] || fail "event 1 is not open after winning event 0"
    time=$(grep -o '"time":\[[^]]*\]' <<<"$race" | tr -d '"time:[]')
    expected=$(awk -F, '{ printf "%02d:%02d:%02d", $1, $2, $3 }' <<<"$time")
    [ "$(stored_text time_for_event0 "$profile")" = "$expected" ] || fail "time_for_event0 is not $expected"
else
    [ "$wins" -eq 0 ] && [ "$losses" -eq 1 ] || fail "place $place counted as $wins wins, $losses losses"
fi
echo "simulate --confirm: ok (place $place, paid $paid)"
