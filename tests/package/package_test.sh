#!/usr/bin/env bash
# Builds the Debian package from this build tree (scripts/package.sh --no-build --check), unpacks
# it into a scratch folder and runs its programs from there: they must find their data from
# where they lie, with no path of the build machine.
#   package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(realpath "$1")
build=$(realpath "$2")
scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Polls for a condition with a deadline; the events waited for have no other signal.
wait_for() {
  local what=$1; shift
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "no $what within 60 s"
    sleep 0.05
  done
}

echo "== the package"
KELVO_BUILD_DIR="$build" "$src/scripts/package.sh" --no-build --check --out "$scratch" | tee "$scratch/package.log"
deb=$(tail -n 1 "$scratch/package.log")
[[ "$(basename "$deb")" =~ ^kelvo7_[0-9.]+_amd64\.deb$ ]] || fail "package name $(basename "$deb")"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"

echo "== its files"
for f in usr/bin/kelvo7 usr/bin/kelvo7-cli usr/bin/kelvo7-gauge-sim \
         usr/share/kelvo7/kelvo7.DEU usr/share/kelvo7/kelvo7.FRA usr/share/kelvo7/kelvo7.ESP \
         usr/share/kelvo7/HelpKelvo7ENG.html usr/share/kelvo7/HelpKelvo7DEU.html \
         usr/share/kelvo7/HelpKelvo7FRA.html usr/share/kelvo7/HelpKelvo7ESP.html \
         usr/share/kelvo7/samples/Sample.kv7 usr/share/kelvo7/fixtures/r300-plant.json \
         usr/share/kelvo7/fixtures/r20-workshop.json usr/share/kelvo7/fixtures/r300-fh.json \
         usr/lib/udev/rules.d/99-kelvo7-ftdi.rules usr/share/applications/kelvo7.desktop \
         usr/share/mime/packages/kelvo7.xml usr/share/metainfo/com.dicora.kelvo7.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/kelvo7.svg usr/share/icons/hicolor/16x16/apps/kelvo7.png \
         usr/share/icons/hicolor/48x48/apps/kelvo7.png usr/share/icons/hicolor/256x256/apps/kelvo7.png \
         usr/share/man/man1/kelvo7.1.gz usr/share/man/man1/kelvo7-cli.1.gz usr/share/man/man1/kelvo7-gauge-sim.1.gz \
         usr/share/doc/kelvo7/copyright usr/share/doc/kelvo7/changelog.gz usr/share/doc/kelvo7/README.Debian; do
  [ -s "$root/$f" ] || fail "$f missing"
done
[ "$(file -b --mime-type "$root/usr/share/icons/hicolor/48x48/apps/kelvo7.png")" = image/png ] || fail "48x48 icon"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in fonts-liberation2 libqt6widgets6 libxlsxwriter; do
  [[ "$depends" == *"$d"* ]] || fail "Depends lacks $d"
done
# Listed first: grep -q would end the pipe early, and pipefail would take tar's broken pipe for a failure.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
grep -qx './postinst' <<<"$control" || fail "no postinst"
for p in kelvo7 kelvo7-cli kelvo7-gauge-sim; do
  if grep -qF -e "$src" -e "$build" "$root/usr/bin/$p"; then fail "$p holds a path of the build machine"; fi
done

bin="$root/usr/bin"
data="$root/usr/share/kelvo7"
echo "== kelvo7-cli --version"
version=$("$bin/kelvo7-cli" --version)
[[ "$deb" == *"_${version}_"* ]] || fail "kelvo7-cli --version says '$version'"

echo "== kelvo7-cli show of an installed sample"
out=$("$bin/kelvo7-cli" show "$data/samples/Sample.kv7")
grep -q '^Batch name: *Sample$' <<<"$out" || fail "show: $out"
grep -q '^Readings: *50 ' <<<"$out" || fail "show: $out"

echo "== kelvo7-cli gauge tree against the installed simulator"
# The simulator prints its pseudo-terminal once it serves.
exec {sim_out}< <(exec "$bin/kelvo7-gauge-sim" --fixture "$data/fixtures/r300-plant.json")
sim=$!
pids+=("$sim")
read -r -t 60 -u "$sim_out" pty || fail "the simulator did not start"
tree=$("$bin/kelvo7-cli" gauge tree --device "$pty")
grep -q 'Plant A' <<<"$tree" || fail "gauge tree: $tree"
kill -TERM "$sim"
wait "$sim" || fail "the simulator did not end cleanly"

echo "== kelvo7 --demo"
home="$scratch/home"
mkdir -p "$home/Documents" "$scratch/run"
chmod 700 "$scratch/run"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=offscreen
"$bin/kelvo7" --demo 2>"$scratch/kelvo7.err" &
app=$!
pids+=("$app")
wait_for "instance socket" test -S "$XDG_RUNTIME_DIR/NVK_Kelvo7_QX2009"
# A second start returns only once the running window has taken its file over.
samples="$home/Documents/Kelvo 7 Samples"
"$bin/kelvo7" "$samples/Thick.kv7" || fail "the running window did not answer"
[ -f "$samples/Sample.kv7" ] || fail "the samples were not copied"
sim=$(pgrep -P "$app") || fail "no demo gauge: $(cat "$scratch/kelvo7.err")"
[ "$(readlink "/proc/$sim/exe")" = "$(realpath "$bin/kelvo7-gauge-sim")" ] || fail "demo gauge from elsewhere"
cmdline=$(tr '\0' ' ' <"/proc/$sim/cmdline")
grep -qF "$(realpath "$data")/fixtures/r300-plant.json" <<<"$cmdline" || fail "demo fixture"
kill -TERM "$app"
wait "$app" || fail "kelvo7 did not end cleanly: $(cat "$scratch/kelvo7.err")"
timeout 20 tail --pid="$sim" -f /dev/null || fail "the demo gauge outlived kelvo7"
echo "The unpacked package works."
