#!/usr/bin/env bash
# Builds the index updater and the showcase (a Release build in build/, without the tests the
# first time), then runs the index updater, in this terminal, on a copy of the bundled example
# site in build/example-site (replaced at each run): the screen frame, the index page written, then the example SYLVANET.EXE started in its
# place, which says what it received. Arguments go to SYLVANET. At the end it says where the
# page was written and how to start the showcase.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
scripts/install-deps.sh --build-only
# A build folder configured before (by scripts/test.sh, say) keeps its settings.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build build -j"${JOBS:-$(nproc)}" --target index_updater showcase

source scripts/lib/example_copy.sh
# Under the build folder, replaced at each run, so runs leave nothing in the temporary folder.
site=$repo/build/example-site
rm -rf "$site"
mkdir -p "$site"
copy_example "$site"

echo "Example site: $site (drive C:)"
status=0
(cd "$site" && DOS_DRIVE_C="$site" "$repo/build/index_updater/index_updater" "$@") ||
  status=$?
echo
echo "The example's index page: $site/site/INDEX.HTM"
echo "  in a browser: file://$site/site/INDEX.HTM"
echo "The tool library's dialogs: build/showcase/showcase (README.md, \"The showcase\")"
exit "$status"
