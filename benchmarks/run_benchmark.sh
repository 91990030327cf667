#!/usr/bin/env bash
# The whole index updater run, headless, beside its floors, on a scratch site with 13 of the 27
# letter pages in each of its three folders and a SYLVANET.EXE that exits at once: the C floor
# (81 exact-case existence checks, one append, the exec, in plain C) and the C++ floor (the same
# with case-insensitive checks). Then the same site with 10,000 and 100,000 other files in its
# PATRO folder, beside `ls -f` reading that folder once. Prints each median, each ratio to its
# floor and each peak resident memory. A second index updater (an older build, say) is timed
# beside the first on the 13-letter site when given.
#   Usage: run_benchmark.sh [RUNS] [OTHER_INDEX_UPDATER]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
other=${2:-}
# A run in a folder of 100,000 files takes tens of milliseconds: fewer of them say as much.
large_runs=$(((runs + 9) / 10))
cmake -S . -B build -G Ninja -DBUILD_TESTING=ON >/dev/null
cmake --build build -j4 --target index_updater index_updater_floor index_updater_c_floor \
  run_timing >/dev/null
c_floor="$PWD/build/benchmarks/index_updater_c_floor"
floor_program="$PWD/build/benchmarks/index_updater_floor"
index_updater="$PWD/build/index_updater/index_updater"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/index-updater-benchmark.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# site/ as the example names it, the letter pages under their DOS names (the C floor's checks
# are exact), every other letter present.
make_site() {
  local folder letter
  mkdir -p "$1/site"
  cp example/site/INDEX.HTM "$1/site/"
  for folder in PATRO EPOUX EPOUSES; do
    mkdir -p "$1/site/$folder"
    for letter in A C E G I K M O Q S U W Y; do echo "<HTML></HTML>" >"$1/site/$folder/LETTRE$letter.HTM"; done
  done
  # Exits at once: the hand-back's exec is measured, not a main program.
  cp "$(type -P true)" "$1/SYLVANET.EXE"
}
make_site "$scratch/small"

# Each run's DOS drive C: is the folder it runs in.
timings() {
  local folder=$1 count=$2
  shift 2
  DOS_DRIVE_C="$folder" build/benchmarks/run_timing "$count" "$folder" "$@"
}
# The median of result line N, in microseconds.
median() { sed -n "$1p" <<<"$2" | sed 's/^.*: median \([0-9]*\) us.*/\1/'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The programs take turns run by run, so all meet the same load on a shared machine.
results=$(timings "$scratch/small" "$runs" "$c_floor" "$floor_program" "$index_updater" \
  ${other:+"$other"})
line() { sed -n "$1p" <<<"$results" | sed 's/^.*: median/median/'; }
echo "C floor:  $(line 1)"
echo "C++ floor:  $(line 2)"
echo "index updater:  $(line 3)"
echo "ratio to the C floor: $(ratio "$(median 3 "$results")" "$(median 1 "$results")") (goal: at most 1.3)"
echo "ratio to the C++ floor: $(ratio "$(median 3 "$results")" "$(median 2 "$results")")"
if [ -n "$other" ]; then
  echo "other index updater:  $(line 4)"
  echo "ratio of the other to the C floor: $(ratio "$(median 4 "$results")" "$(median 1 "$results")")"
fi

for files in 10000 100000; do
  folder="$scratch/large-$files"
  make_site "$folder"
  seq -f "$folder/site/PATRO/page%06.0f.html" 1 "$files" | xargs touch
  large=$(timings "$folder" "$large_runs" "$(type -P ls) -f site/PATRO" "$index_updater")
  echo "letter folder of $files files: ls -f median $(median 1 "$large") us," \
    "index updater median $(median 2 "$large") us, ratio $(ratio "$(median 2 "$large")" \
    "$(median 1 "$large")") (goal: at most 2)"
  rm -rf "$folder"
done

# In a session of its own, as in the timing: with no terminal the index updater runs headless.
peak() { (cd "$scratch/small" && DOS_DRIVE_C="$scratch/small" /usr/bin/time -v setsid -w "$1" \
  </dev/null 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 " KB" }'); }
echo "peak resident memory: C floor $(peak "$c_floor"), C++ floor $(peak "$floor_program")," \
  "index updater $(peak "$index_updater")"
