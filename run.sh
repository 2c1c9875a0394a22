#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kelvo 7 (with the simulated gauge and
# the sample batches when no gauge is attached).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
# The folder scripts/build.sh built in.
build=${KELVO_BUILD_DIR:-build}
if [ -x "$build/app/kelvo7" ]; then
  exec "$build/app/kelvo7" --demo "$@"
fi
exec "$build/cli/kelvo7-cli" show samples/Sample.kv7
