#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays a day with the installed program from
# another working folder, with nothing of the source or build tree to lean on; checks the
# desktop files that come with it.
#
#     installed_game_test.sh <build folder> <project version> <app id>
set -euo pipefail
build=$1 version=$2 app=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [ -f "$prefix/$1" ] || fail "not installed: $1"; }
expect_file bin/cellblock
expect_file share/cellblock-shift/resources/VantorInteractive/Tamber/TMBSettings.json
expect_file share/cellblock-shift/resources/Audio/GameplayMusic.wav
expect_file "share/applications/$app.desktop"
expect_file "share/metainfo/$app.metainfo.xml"
for size in 16 24 32 48 64 128 256 512; do
  expect_file "share/icons/hicolor/${size}x${size}/apps/$app.png"
done
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app.metainfo.xml" ||
  fail "the metainfo's releases do not include the project's version $version"
# Only the game: no test, benchmark or tool programs.
[ "$(ls "$prefix/bin")" = cellblock ] || fail "bin holds more than the game: $(ls "$prefix/bin")"

# From another folder, with no hint where the resources are.
out=$(cd / && env -u CELLBLOCK_RESOURCES "$prefix/bin/cellblock" --headless --fast --autoplay \
        --level 1 --seed 1 --data-dir "$work/data" 2>&1) || fail "the installed game failed: $out"
grep -q "Resource folder: $prefix/share/cellblock-shift/resources" <<<"$out" ||
  fail "the installed game did not use its installed resources: $(grep 'Resource' <<<"$out")"
grep -q "Bot summary: day won" <<<"$out" || fail "the bot did not win the day: $out"

# The desktop files by the desktop's own checkers (scripts/setup installs them).
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup)"; exit 77; }
done
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml")"
echo "installed game: day won from $prefix"
