#!/usr/bin/env bash
# The whole index updater run, headless, beside the floor program (81 existence checks, one
# append, the exec), on a scratch copy of the example site whose SYLVANET.EXE exits at once.
# Prints each median, their ratio and each peak resident memory. A second index updater (an
# older build, say) is timed beside them when given.
#   Usage: run_benchmark.sh [RUNS] [OTHER_INDEX_UPDATER]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
other=${2:-}
cmake -S . -B build -G Ninja -DBUILD_TESTING=ON >/dev/null
cmake --build build -j4 --target index_updater index_updater_floor run_timing >/dev/null
floor_program="$PWD/build/benchmarks/index_updater_floor"
index_updater="$PWD/build/index_updater/index_updater"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/index-updater-benchmark.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp -R example/site "$scratch/"
# Exits at once: the hand-back's exec is measured, not a main program.
cp "$(type -P true)" "$scratch/SYLVANET.EXE"
export DOS_DRIVE_C="$scratch"

# The programs take turns run by run, so both meet the same load on a shared machine.
results=$(build/benchmarks/run_timing "$runs" "$scratch" "$floor_program" "$index_updater" \
  ${other:+"$other"})
line() { sed -n "$1p" <<<"$results" | sed 's/^.*: median/median/'; }
median() { line "$1" | awk '{ print $2 }'; }
echo "floor program:  $(line 1)"
echo "index updater:  $(line 2)"
[ -z "$other" ] || echo "other index updater:  $(line 3)"
awk -v w="$(median 2)" -v f="$(median 1)" \
  'BEGIN { printf "ratio of the medians: %.2f (goal: at most 1.5)\n", w / f }'
[ -z "$other" ] || awk -v w="$(median 3)" -v f="$(median 1)" \
  'BEGIN { printf "ratio of the other: %.2f\n", w / f }'

# In a session of its own, as in the timing: with no terminal the index updater runs headless.
peak() { (cd "$scratch" && /usr/bin/time -v setsid -w "$1" </dev/null 2>&1 >/dev/null |
  awk -F': ' '/Maximum resident set size/ { print $2 " KB" }'); }
echo "peak resident memory: floor $(peak "$floor_program"), index updater $(peak "$index_updater")"
