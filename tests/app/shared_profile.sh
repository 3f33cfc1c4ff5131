#!/usr/bin/env bash
# Two copies of the game on one profile, and a profile in a read-only folder:
# the copy that cannot save says so once, plays on the stored values and
# leaves the file as it was. Real processes of the game, headless.
set -euo pipefail
game="$1"
tmp=$(mktemp -d)
a=""
cleanup() {
    [ -n "$a" ] && kill "$a" 2>/dev/null || true
    chmod -R u+w "$tmp" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
export HOME="$tmp/home"
mkdir -p "$HOME"
fail() { echo "shared profile: $*" >&2; exit 1; }
saying() { grep -c -- "$1" "$2" || true; }
dump_has() { grep -q -- "$2" <<<"$("$game" --data-dir "$1" --dump-profile 2>/dev/null)"; }

# ---- two copies ----
data="$tmp/data"
LC_ALL=C "$game" --headless --data-dir "$data" --steps 5 2>/dev/null
LC_ALL=C "$game" --headless --data-dir "$data" 2>"$tmp/a.err" &
a=$!
# Read from /proc/locks: probing with flock would take the lock for an
# instant, and a copy starting in that instant would rightly find it taken.
first_holds_lock() {
    [ -e "$data/profile.db.lock" ] || return 1
    grep -qE "^[0-9]+: FLOCK +ADVISORY +WRITE +$a +[0-9a-f]+:[0-9a-f]+:$(stat -c %i "$data/profile.db.lock") " /proc/locks
}
for _ in $(seq 600); do
    first_holds_lock && break
    sleep 0.1
done
first_holds_lock || fail "the first copy never took the profile's lock"

# The second copy would write "chi" as its language; it must not.
LC_ALL=zh_CN.UTF-8 "$game" --headless --data-dir "$data" --steps 5 2>"$tmp/b.err" || fail "the second copy failed"
[ "$(saying "is in use by another copy of the game; playing on its stored values, progress will not be saved" "$tmp/b.err")" -eq 1 ] ||
    fail "the second copy did not say once that it will not save: $(cat "$tmp/b.err")"
dump_has "$data" '"language":{"kind":"text","value":"eng"}' || fail "the second copy wrote the profile"
dump_has "$data" '"money":{"kind":"int","value":5000}' || fail "--dump-profile did not read beside the running copy"
[ "$(saying "another copy" "$tmp/a.err")" -eq 0 ] || fail "the first copy was told about a second one"

# A signal ends the first copy cleanly, not with success.
kill -TERM "$a"
set +e
wait "$a"
rc=$?
set -e
a=""
[ "$rc" -eq 143 ] || fail "the first copy ended by SIGTERM exited $rc, not 143"

# ---- a read-only folder ----
ro="$tmp/ro"
LC_ALL=C "$game" --headless --data-dir "$ro" --steps 5 2>/dev/null
before=$(cd "$ro" && ls -a | sort && sha256sum profile.db)
chmod 755 "$tmp" "$HOME"
chmod 555 "$ro"
as_player=()
[ "$(id -u)" -eq 0 ] && as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)  # root writes anywhere
LC_ALL=zh_CN.UTF-8 "${as_player[@]}" "$game" --headless --data-dir "$ro" --steps 5 2>"$tmp/ro.err" ||
    fail "the game failed on a read-only folder: $(cat "$tmp/ro.err")"
[ "$(saying "progress will not be saved" "$tmp/ro.err")" -eq 1 ] ||
    fail "not one line that progress will not be saved: $(cat "$tmp/ro.err")"
[ "$(saying "is in a read-only folder; playing on its stored values" "$tmp/ro.err")" -eq 1 ] ||
    fail "the game did not play on the stored values: $(cat "$tmp/ro.err")"
dumped=$("${as_player[@]}" "$game" --data-dir "$ro" --dump-profile 2>/dev/null)
grep -q '"money":{"kind":"int","value":5000}' <<<"$dumped" || fail "--dump-profile did not print the stored values"
grep -q '"language":{"kind":"text","value":"eng"}' <<<"$dumped" || fail "the stored language changed"
after=$(cd "$ro" && ls -a | sort && sha256sum profile.db)
[ "$before" = "$after" ] || fail "the read-only folder changed: $before / $after"
echo "shared profile: ok"
