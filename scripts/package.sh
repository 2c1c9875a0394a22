#!/usr/bin/env bash
# Makes the Debian package kelvo7_<version>_<arch>.deb with CPack from the build tree's own
# install rules, and prints its path.
#   scripts/package.sh [--no-build] [--out DIR] [--check]
# Without --no-build it first installs what is missing and builds (quick when built).
# --out: where the package goes (default: the top folder). --check: run the validators
# (lintian, desktop-file-validate, appstreamcli, the manual pages through groff).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KELVO_BUILD_DIR:-build}
out=$PWD
build_first=1
check=0
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build_first=0 ;;
    --out) out=$(realpath "$2"); shift ;;
    --check) check=1 ;;
    *) echo "usage: $0 [--no-build] [--out DIR] [--check]" >&2; exit 1 ;;
  esac
  shift
done
if [ $build_first -eq 1 ]; then
  scripts/setup.sh
  scripts/build.sh
fi
build=$(realpath "$build")
[ -f "$build/CPackConfig.cmake" ] || { echo "$build holds no configured build" >&2; exit 1; }

# CPack stages and writes in a folder of its own, so two runs do not meet.
work=$(mktemp -d "$build/package.XXXXXX")
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  exit 2
}
debs=("$work"/kelvo7_*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log" >&2; exit 2; }
mkdir -p "$out"
deb="$out/$(basename "${debs[0]}")"
mv -f "${debs[0]}" "$deb"

if [ $check -eq 1 ]; then
  tree="$work/tree"
  dpkg-deb -x "$deb" "$tree"
  echo "== lintian"
  # Errors fail the check; warnings are shown.
  lintian --fail-on error --tag-display-limit 0 "$deb"
  echo "== desktop-file-validate"
  desktop-file-validate "$tree"/usr/share/applications/*.desktop
  echo "== appstreamcli validate --no-net"
  appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml
  echo "== manual pages (groff -ww)"
  for page in "$tree"/usr/share/man/man1/*.1.gz; do
    warnings=$(zcat "$page" | groff -ww -man -Tutf8 -z 2>&1)
    [ -z "$warnings" ] || { echo "$(basename "$page"): $warnings" >&2; exit 3; }
    echo "$(basename "$page"): no warnings"
  done
fi
echo "$deb"
