#!/usr/bin/env bash
# The whole index updater run, headless, beside the floor program (81 existence checks, one
# append, the exec), on a scratch copy of the example site whose SYLVANET.EXE exits at once.
# Prints each median, their ratio and each peak resident memory.   Usage: run_benchmark.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j4 --target index_updater index_updater_floor run_timing >/dev/null

scratch=$(mktemp -d "${TMPDIR:-/tmp}/index-updater-benchmark.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp -R example/site "$scratch/"
# Exits at once: the hand-back's exec is measured, not a main program.
cp "$(type -P true)" "$scratch/SYLVANET.EXE"
export DOS_DRIVE_C="$scratch"

median() { awk '{ print $2 }' <<<"$1"; }
floor=$(build/benchmarks/run_timing "$runs" "$scratch" "$PWD/build/benchmarks/index_updater_floor")
whole=$(build/benchmarks/run_timing "$runs" "$scratch" "$PWD/build/index_updater/index_updater")
echo "floor program:  $floor"
echo "index updater:  $whole"
awk -v w="$(median "$whole")" -v f="$(median "$floor")" \
  'BEGIN { printf "ratio of the medians: %.2f (goal: at most 1.5)\n", w / f }'

peak() { (cd "$scratch" && /usr/bin/time -v "$1" </dev/null 2>&1 >/dev/null |
  awk -F': ' '/Maximum resident set size/ { print $2 " KB" }'); }
echo "peak resident memory: floor $(peak "$PWD/build/benchmarks/index_updater_floor"), index updater $(peak "$PWD/build/index_updater/index_updater")"
