#!/usr/bin/env bash
# Builds the index updater and runs it, in this terminal, on a copy of the bundled example
# site: the screen frame, the index page written, then the example SYLVANET.EXE started in its
# place, which says what it received and where the page is. Arguments go to SYLVANET.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
scripts/install-deps.sh --build-only
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target index_updater

source scripts/lib/example_copy.sh
scratch=$(mktemp -d "${TMPDIR:-/tmp}/index-updater-example.XXXXXX")
copy_example "$scratch"

echo "Example site: $scratch (drive C:)"
cd "$scratch"
DOS_DRIVE_C="$scratch" exec "$repo/build/index_updater/index_updater" "$@"
