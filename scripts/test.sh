#!/usr/bin/env bash
# Builds everything and runs every test: once in a Release build (build/), once again with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/), the tmux and browser tests
# included, so the real executables run instrumented too. Warnings stop both builds.
#   scripts/test.sh [release] [sanitize]     only the passes named (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
passes=("$@")
if [ ${#passes[@]} -eq 0 ]; then passes=(release sanitize); fi
scripts/install-deps.sh

for pass in "${passes[@]}"; do
  case $pass in
    release)
      cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
        -DWARNINGS_AS_ERRORS=ON >/dev/null
      cmake --build build -j"$jobs"
      ctest --test-dir build --output-on-failure -j"$jobs"
      ;;
    sanitize)
      echo "=== the tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)"
      cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON \
        -DBUILD_TESTING=ON -DWARNINGS_AS_ERRORS=ON >/dev/null
      cmake --build build-sanitize -j"$jobs"
      # Any finding ends the process that made it with a report and a failing status.
      ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
      UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
      ;;
    *)
      echo "scripts/test.sh: no pass named $pass (release, sanitize)" >&2
      exit 2
      ;;
  esac
done
npm_log=tests/e2e/node_modules/.cache/npm-install.log
if [ -f "$npm_log" ]; then
  echo "=== NOTE: the browser tests were skipped: npm could not install their packages; it said:" >&2
  cat "$npm_log" >&2
fi
