#!/usr/bin/env bash
# Builds the index updater and runs it on the bundled example site, in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --build-only
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target index_updater
build/index_updater/index_updater
