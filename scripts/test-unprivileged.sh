#!/usr/bin/env bash
# Runs the tests of an existing build again as an ordinary user, as real users run them: as
# nobody, with a scratch HOME and TMPDIR, on a copy of the build that nobody owns (removed at
# the end). Fails too when the tests leave anything in TMPDIR or HOME. Only root can do this. Extra
# arguments go to ctest.
#   scripts/test-unprivileged.sh [BUILD_DIR] [CTEST_ARGS...]
# The test programs name the repository's executables and example by absolute path, so nobody
# must be able to read the repository where it is; when it cannot, the copy is of the sources
# instead, configured and built afresh as nobody.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
shift || true
jobs=${JOBS:-$(nproc)}
user=nobody
group=$(id -gn "$user")

if [ "$(id -u)" -ne 0 ]; then
  echo "scripts/test-unprivileged.sh runs the tests as $user: run it as root" >&2
  exit 1
fi
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "no test build in $build: build it first (scripts/test.sh)" >&2
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/unprivileged-tests.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/tmp"
as_user() {
  setpriv --reuid="$user" --regid="$group" --clear-groups \
    env -u SHELL HOME="$scratch/home" TMPDIR="$scratch/tmp" "$@"
}
chown "$user:$group" "$scratch" "$scratch/home" "$scratch/tmp"

if as_user test -r "$PWD/example/site" -a -x "$build/index_updater/index_updater"; then
  cp -a "$build" "$scratch/build"
  # ctest finds each test program, and the folder it runs in, by absolute path.
  find "$scratch/build" \( -name '*.cmake' -o -name DartConfiguration.tcl \) -exec sed -i "s|$build|$scratch/build|g" {} +
  chown -R "$user:$group" "$scratch/build"
else
  echo "$user cannot read $PWD: building a copy of the sources as $user" >&2
  mkdir "$scratch/tree"
  tar -c --exclude='./build*' . | tar -x -C "$scratch/tree"
  chown -R "$user:$group" "$scratch/tree"
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  as_user cmake -S "$scratch/tree" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DBUILD_TESTING=ON -DWARNINGS_AS_ERRORS=ON >/dev/null
  as_user cmake --build "$scratch/build" -j"$jobs"
fi
status=0
as_user ctest --test-dir "$scratch/build" --output-on-failure -j"$jobs" "$@" || status=$?
left=$(find "$scratch/tmp" "$scratch/home" -mindepth 1 -maxdepth 2)
if [ -n "$left" ]; then
  echo "the tests left files behind in TMPDIR or HOME:" >&2
  echo "$left" >&2
  status=1
fi
exit "$status"
