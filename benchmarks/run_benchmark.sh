#!/usr/bin/env bash
# The whole index updater run, headless, beside its floors, on a scratch site with 13 of the 27
# letter pages in each of its three folders and a SYLVANET.EXE that exits at once: the C floor
# (81 exact-case existence checks, one append, the exec, in plain C) and the C++ floor (the same
# with case-insensitive checks). Then the same site with 10,000, 100,000 and 300,000 other pages
# in its PATRO folder, named as a DOS-made site has them (P000001.HTM) and with long names
# (page000001.html), beside the one-read C floor (the C floor's run, each letter folder read
# once and its names compared case-insensitively) and `ls -f` reading that folder once. Then one
# refresh of the file chooser's list ("Trié" on) in the 300,000 long names, beside `ls -f`.
# Prints each median, each ratio to its floor, the growth of the time per file and the peak
# resident memory. A second index updater (an older build, say) is timed beside the first on the
# 13-letter site when given.
#   Usage: run_benchmark.sh [RUNS] [OTHER_INDEX_UPDATER]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
other=${2:-}
# A run in a folder of 100,000 files takes tens of milliseconds: fewer of them say as much.
large_runs=$(((runs + 9) / 10))
sizes=(10000 100000 300000)
cmake -S . -B build -G Ninja -DBUILD_TESTING=ON >/dev/null
cmake --build build -j4 --target index_updater index_updater_floor index_updater_c_floor \
  index_updater_c_one_read_floor run_timing fill_host_folder file_chooser_refresh >/dev/null
c_floor="$PWD/build/benchmarks/index_updater_c_floor"
floor_program="$PWD/build/benchmarks/index_updater_floor"
one_read_floor="$PWD/build/benchmarks/index_updater_c_one_read_floor"
index_updater="$PWD/build/index_updater/index_updater"
refresh=("$PWD/build/benchmarks/file_chooser_refresh" 'C:\*.*' sorted)
ls_f="$(type -P ls) -f"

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
# The peak resident memory of PROGRAM run in FOLDER, in KB. In a session of its own, as in the
# timing: with no terminal the index updater runs headless.
peak() {
  local folder=$1
  shift
  (cd "$folder" && DOS_DRIVE_C="$folder" /usr/bin/time -v setsid -w "$@" </dev/null 2>&1 \
    >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }')
}

# The programs take turns run by run, so all meet the same load on a shared machine.
results=$(timings "$scratch/small" "$runs" "$c_floor" "$floor_program" "$index_updater" \
  "$one_read_floor" ${other:+"$other"})
line() { sed -n "$1p" <<<"$results" | sed 's/^.*: median/median/'; }
echo "C floor:  $(line 1)"
echo "C++ floor:  $(line 2)"
echo "index updater:  $(line 3)"
echo "one-read C floor:  $(line 4)"
echo "ratio to the C floor: $(ratio "$(median 3 "$results")" "$(median 1 "$results")") (goal: at most 1.3)"
echo "ratio to the C++ floor: $(ratio "$(median 3 "$results")" "$(median 2 "$results")")"
if [ -n "$other" ]; then
  echo "other index updater:  $(line 5)"
  echo "ratio of the other to the C floor: $(ratio "$(median 5 "$results")" "$(median 1 "$results")")"
fi
echo "peak resident memory: C floor $(peak "$scratch/small" "$c_floor") KB," \
  "C++ floor $(peak "$scratch/small" "$floor_program") KB," \
  "index updater $(peak "$scratch/small" "$index_updater") KB"

# The large letter folders, one site per shape of names, each PATRO folder grown from one size
# to the next. Both shapes are filled at once: a folder takes its new files one at a time (the
# kernel locks it for each), two folders do not wait for each other.
declare -A prefix=([8.3]=P [long]=page) suffix=([8.3]=.HTM [long]=.html)
shapes=(8.3 long)
for shape in "${shapes[@]}"; do make_site "$scratch/$shape"; done
setup_seconds=0
# The time per file of a run in a folder of N pages: what the N pages add to the run on the
# 13-letter site (its median above), divided by N, in microseconds.
per_file() { awk -v run="$1" -v small="$2" -v n="$3" 'BEGIN { printf "%.3f", (run - small) / n }'; }
declare -A run_per_file floor_per_file
filled=0
for files in "${sizes[@]}"; do
  start=$(date +%s.%N)
  fillers=()
  for shape in "${shapes[@]}"; do
    build/benchmarks/fill_host_folder "$scratch/$shape/site/PATRO" "${prefix[$shape]}" \
      "${suffix[$shape]}" $((filled + 1)) "$files" &
    fillers+=($!)
  done
  for filler in "${fillers[@]}"; do wait "$filler"; done
  setup_seconds=$(awk -v s="$setup_seconds" -v a="$start" -v b="$(date +%s.%N)" \
    'BEGIN { print s + b - a }')
  filled=$files
  for shape in "${shapes[@]}"; do
    large=$(timings "$scratch/$shape" "$large_runs" "$one_read_floor" "$index_updater" \
      "$ls_f site/PATRO")
    echo "letter folder of $files pages, $shape names: index updater median $(median 2 "$large") us," \
      "one-read floor median $(median 1 "$large") us, ls -f median $(median 3 "$large") us," \
      "ratio to the one-read floor $(ratio "$(median 2 "$large")" "$(median 1 "$large")")" \
      "(goal: at most 1.3)"
    run_per_file[$shape,$files]=$(per_file "$(median 2 "$large")" "$(median 3 "$results")" "$files")
    floor_per_file[$shape,$files]=$(per_file "$(median 1 "$large")" "$(median 4 "$results")" "$files")
  done
done
echo "setup: $(printf '%.1f' "$setup_seconds") s to fill the letter folders of both shapes"

first=${sizes[0]} last=${sizes[-1]}
for shape in "${shapes[@]}"; do
  echo "time per file, $shape names: index updater at $first pages ${run_per_file[$shape,$first]} us," \
    "at $last pages ${run_per_file[$shape,$last]} us, growth" \
    "$(ratio "${run_per_file[$shape,$last]}" "${run_per_file[$shape,$first]}") (goal: at most 1.2);" \
    "one-read floor growth" \
    "$(ratio "${floor_per_file[$shape,$last]}" "${floor_per_file[$shape,$first]}")"
  echo "peak resident memory at $last pages, $shape names:" \
    "index updater $(peak "$scratch/$shape" "$index_updater") KB," \
    "one-read floor $(peak "$scratch/$shape" "$one_read_floor") KB (goal: at most 8 MB)"
done

# The file chooser at the root of a drive that is the 300,000 long names' folder.
folder="$scratch/long/site/PATRO"
listed=$(cd "$folder" && DOS_DRIVE_C="$folder" setsid -w "${refresh[@]}" </dev/null)
if [[ "$listed" != "512 files, "* ]]; then
  echo "the file chooser's refresh listed $listed, not 512 files" >&2
  exit 1
fi
listing=$(timings "$folder" "$large_runs" "${refresh[*]}" "$ls_f .")
echo "file chooser refresh, $last long names: median $(median 1 "$listing") us," \
  "ls -f median $(median 2 "$listing") us, ratio $(ratio "$(median 1 "$listing")" \
    "$(median 2 "$listing")") (goal: at most 2); peak resident memory $(peak "$folder" "${refresh[@]}") KB" \
  "(goal: at most 16 MB)"
