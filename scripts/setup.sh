#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; quick when all are there.
set -euo pipefail
packages=(
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-pdf-dev qt6-svg-dev qt6-tools-dev
  qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libxlsxwriter-dev zlib1g-dev libcli11-dev nlohmann-json3-dev libqpdf-dev fonts-liberation2
  xvfb xauth poppler-utils unzip ninja-build
  g++ cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # The Debian package (scripts/package.sh): PNG icons, dependencies, and its validators.
  librsvg2-bin dpkg-dev file xz-utils lintian desktop-file-utils appstream groff-base man-db procps
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
