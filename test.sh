#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build, then the
# core libraries and the report again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
# The folder scripts/build.sh built in.
build=${KELVO_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
# Wall-clock timing tests run on their own, so the other tests' load cannot shift their timing.
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 -LE timing
ctest --test-dir "$build" --output-on-failure --timeout 600 -L timing

# Core and report only, built with clang so the fuzz targets build here as well.
san=build-san
if [ ! -f "$san/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKELVO_BUILD_APP=OFF -DKELVO_BENCH=OFF -DKELVO_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
fi
cmake --build "$san" --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$san" --output-on-failure --parallel "$(nproc)" --timeout 900 -L "core|report" -LE timing
ctest --test-dir "$san" --output-on-failure --timeout 900 -L timing
echo "All tests passed."
