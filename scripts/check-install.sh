#!/usr/bin/env bash
# Checks what `make install` and `make package` give, as a player's machine
# would see them: the installed game runs from outside the source tree, its
# desktop entry, metadata and manual pass their validators, one version
# everywhere, the log keeps two runs, the .deb holds the same files.
#   scripts/check-install.sh [build dir = build/release]
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
tmp=$(mktemp -d)
# An install writes its manifest into the build folder: keep the one `make uninstall` needs.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp "$manifest" "$tmp/manifest.keep"
restore() {
    if [ -f "$tmp/manifest.keep" ]; then cp "$tmp/manifest.keep" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$tmp"
}
trap restore EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

# --- the install, run from / ---------------------------------------------
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr/local >/dev/null
prefix="$tmp/root/usr/local"
game="$prefix/bin/scrapline"
cd /
[ "$("$game" --version)" = "scrapline $version" ] || fail "--version says '$("$game" --version)', not scrapline $version"
race=$("$game" --headless --data-dir "$tmp/data" --simulate --scene scene3 2>"$tmp/race.err") \
    || { cat "$tmp/race.err" >&2; fail "the installed game did not finish its race"; }
grep -q '"place":' <<<"$race" || fail "the race printed no result: $race"
grep -q "game data: $prefix/share/scrapline" "$tmp/data/scrapline.log" || fail "the installed game did not use its installed data"

desktop=$(ls "$prefix"/share/applications/*.desktop)
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$tmp/appstream.txt" \
    || { cat "$tmp/appstream.txt" >&2; fail "the AppStream metadata does not validate"; }
grep -q "<release version=\"$version\"" "$prefix"/share/metainfo/*.metainfo.xml || fail "the metadata's release is not $version"
man_err=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/scrapline.6.gz" 2>&1 >"$tmp/man.txt")
[ -z "$man_err" ] || fail "man page warnings: $man_err"
grep -q "scrapline $version" "$tmp/man.txt" || fail "the man page is not of version $version"
for size in 48 64 128 256; do
    file "$prefix/share/icons/hicolor/${size}x$size/apps/scrapline.png" | grep -q "PNG image data, $size x $size" \
        || fail "no ${size}px icon"
done

# --- the log: the last run in scrapline.log, the one before in .log.1 ------
"$game" --headless --data-dir "$tmp/logs" --steps 1 --seed 1 2>/dev/null
"$game" --headless --data-dir "$tmp/logs" --steps 1 --seed 2 2>/dev/null
head -1 "$tmp/logs/scrapline.log" | grep -q -- "--seed 2" || fail "scrapline.log is not the last run"
head -1 "$tmp/logs/scrapline.log.1" | grep -q -- "--seed 1" || fail "scrapline.log.1 is not the run before"
# A log folder that cannot be made costs one line on stderr, never the run.
XDG_STATE_HOME=/proc/no-such-place XDG_DATA_HOME="$tmp/data" "$game" --headless --steps 1 2>"$tmp/nolog.err" \
    || fail "an unwritable log folder stopped the run"
[ "$(grep -c "no log file" "$tmp/nolog.err")" -eq 1 ] || fail "no single 'no log file' line: $(cat "$tmp/nolog.err")"

# --- a binary with no data beside it: one clear line, exit 1 -------------
mkdir -p "$tmp/lone/bin"
cp "$game" "$tmp/lone/bin/"
set +e
env -u SCRAPLINE_ASSETS "$tmp/lone/bin/scrapline" --headless --data-dir "$tmp/lone" --steps 1 2>"$tmp/lone.err"
code=$?
set -e
[ $code -eq 1 ] || fail "no data: exit $code, not 1"
grep -q "no game data.*$tmp/lone/share/scrapline" "$tmp/lone.err" || fail "no data: the message does not name the place: $(cat "$tmp/lone.err")"

# --- the Debian package ---------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.txt" 2>&1 \
    || { cat "$tmp/cpack.txt" >&2; fail "cpack could not make the package"; }
deb=$(ls "$tmp"/pkg/scrapline_*.deb)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2" || fail "the package depends on no SDL: shlibdeps did not run"
dpkg-deb -f "$deb" Depends | grep -q "librsvg2-2" || fail "the package does not depend on librsvg, which the game opens at run time"
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/deb.txt"
for f in ./usr/bin/scrapline ./usr/share/applications/"$(basename "$desktop")" \
         ./usr/share/metainfo/ ./usr/share/man/man6/scrapline.6.gz \
         ./usr/share/icons/hicolor/scalable/apps/scrapline.svg ./usr/share/icons/hicolor/256x256/apps/scrapline.png \
         ./usr/share/scrapline/tracks/scene3.json ./usr/share/scrapline/ui/; do
    grep -qxF "$f" "$tmp/deb.txt" || fail "the package lacks $f"
done
dpkg-deb -x "$deb" "$tmp/deb"
"$tmp/deb/usr/bin/scrapline" --headless --data-dir "$tmp/debdata" --simulate --scene scene3 2>/dev/null | grep -q '"place":' \
    || fail "the packaged game did not finish its race"
echo "check-install: scrapline $version installs, runs from /, validates and packages"
