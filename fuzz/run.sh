#!/usr/bin/env bash
# Builds the fuzzers with clang (a build folder of their own) and runs each for SECONDS
# (default 30) on its checked-in corpus fuzz/corpus/<name>, all at once. Prints each fuzzer's
# run count and crash count; fails when any fuzzer crashed, keeping the input that did it in
# BUILD_DIR/findings/<name>/ (fix the code, then add the input to the corpus).
#   fuzz/run.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${2:-build-fuzz}
jobs=${JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target fuzzers

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=()
pids=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  names+=("$name")
  mkdir -p "$work/$name/new" "$work/$name/artifacts"
  # New inputs go to the scratch folder first named; the checked-in corpus is only read.
  "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/$name/artifacts/" "$work/$name/new" "$corpus" \
    >"$work/$name/log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-18s %12s %8s\n' fuzzer runs crashes
for i in "${!names[@]}"; do
  name=${names[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log" | tail -1)
  crashes=$(find "$work/$name/artifacts" -type f | wc -l)
  printf '%-18s %12s %8s\n' "$name" "${runs:-?}" "$crashes"
  if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    failed=1
    mkdir -p "$build/findings/$name"
    cp -r "$work/$name/artifacts/." "$build/findings/$name/"
    echo "--- $name (exit $status), last lines of its log:" >&2
    tail -40 "$work/$name/log" >&2
    echo "--- the inputs are in $build/findings/$name/" >&2
  fi
done
exit "$failed"
