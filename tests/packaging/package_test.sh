#!/usr/bin/env bash
# Packs the build with CPack's Debian generator into a temporary folder and checks the
# package (check_package.sh).
#
#     package_test.sh <build folder> <project version> <app id>
set -euo pipefail
build=$1 version=$2 app=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
deb=$(find "$work" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$deb" ] || { echo "FAIL: cpack made no package" >&2; exit 1; }
"$here/check_package.sh" "$deb" "$version" "$app"
