#!/usr/bin/env bash
# Checks a built Debian package of the game: its control fields and dependencies, the files in
# it, and that the program unpacked from it plays a day from another working folder.
#
#     check_package.sh <package.deb> <project version> <app id>
set -euo pipefail
deb=$1 version=$2 app=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

info=$(dpkg-deb --info "$deb")
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = cellblock-shift ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version), not $version"
depends=$(field Depends)
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libcurl4 fonts-dejavu-core; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for path in ./usr/bin/cellblock \
            ./usr/share/cellblock-shift/resources/VantorInteractive/Tamber/TMBSettings.json \
            "./usr/share/applications/$app.desktop" "./usr/share/metainfo/$app.metainfo.xml" \
            "./usr/share/icons/hicolor/48x48/apps/$app.png" \
            "./usr/share/icons/hicolor/256x256/apps/$app.png"; do
  grep -qxF "$path" <<<"$contents" || fail "not in the package: $path"
done
outside=$(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Unpacked, the program finds everything beside itself.
dpkg-deb --extract "$deb" "$work/root"
out=$(cd / && env -u CELLBLOCK_RESOURCES "$work/root/usr/bin/cellblock" --headless --fast \
        --autoplay --level 1 --seed 1 --data-dir "$work/data" 2>&1) ||
  fail "the packaged game failed: $out"
grep -q "Resource folder: $work/root/usr/share/cellblock-shift/resources" <<<"$out" ||
  fail "the packaged game did not use its own resources"
grep -q "Bot summary: day won" <<<"$out" || fail "the bot did not win the day: $out"
echo "$info" | sed -n 's/^ *\(Package\|Version\|Depends\|Installed-Size\):/&/p'
echo "package: $(basename "$deb") holds the game and plays a day"
