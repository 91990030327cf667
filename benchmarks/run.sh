#!/usr/bin/env bash
# Runs every benchmark and prints their figures as the Markdown table of docs/figures.md,
# each beside the floor it is measured against in the same run, and their ratio: the whole index
# updater run beside the C and C++ floor programs, in letter folders of 10,000, 100,000 and
# 300,000 pages (8.3 and long names) beside the one-read C floor and `ls -f`, the growth of its
# time per file, its peak memory, and a file chooser refresh in 300,000 long names beside
# `ls -f` (run_benchmark.sh); the wake-ups and CPU of a waiting
# dialog in a real terminal and the bytes of a focus move there (scripts/measure-dialog-wait.sh);
# the renderer's bytes and time per frame beside comparing the screen's 2,000 cells; the
# directory listing and DOS find in folders of 1,000 and 100,000 files beside reading the folder
# (Google Benchmark).
#   benchmarks/run.sh [--short]     --short: fewer runs and repetitions, as CI runs it (every
#                                   size still, 3 runs of each large folder)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--short" ]; then
  runs=30 wait_seconds=2 min_time=0.05
else
  runs=300 wait_seconds=10 min_time=0.5
fi
build=build
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$jobs" --target index_updater index_updater_floor index_updater_c_floor \
  index_updater_c_one_read_floor fill_host_folder file_chooser_refresh run_timing showcase \
  dos_find_benchmark directory_listing_benchmark terminal_bytes_benchmark cell_compare_benchmark \
  >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Google Benchmark as CSV: "name,real time in readable units,bytes,real time in ns" lines.
google_benchmark() {
  "$build/benchmarks/$1" --benchmark_min_time="$min_time" --benchmark_format=csv 2>/dev/null |
    awk -F, '
      /^name,/ { for (i = 1; i <= NF; i++) column[$i] = i; next }
      column["name"] {
        gsub(/"/, "", $column["name"])
        scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9
        ns = $column["real_time"] * scale[$column["time_unit"]]
        if (ns < 1e4) shown = sprintf("%.2f \xc2\xb5s", ns / 1e3)
        else if (ns < 1e6) shown = sprintf("%.0f \xc2\xb5s", ns / 1e3)
        else if (ns < 1e7) shown = sprintf("%.2f ms", ns / 1e6)
        else shown = sprintf("%.0f ms", ns / 1e6)
        bytes = column["\"bytes\""] ? $column["\"bytes\""] : ""
        printf "%s,%s,%s,%s\n", $column["name"], shown, bytes, ns
      }'
}
google_benchmark terminal_bytes_benchmark >"$work/terminal"
google_benchmark cell_compare_benchmark >"$work/cells"
google_benchmark directory_listing_benchmark >"$work/listing"
google_benchmark dos_find_benchmark >"$work/find"
benchmarks/run_benchmark.sh "$runs" >"$work/run"
status=0
scripts/measure-dialog-wait.sh "$build" "$wait_seconds" >"$work/wait" || status=$?

# The figures of benchmark NAME in FILE: its time with unit, its bytes, its time in ns.
time_of() { awk -F, -v n="$2" '$1 == n { print $2 }' "$work/$1"; }
bytes_of() { awk -F, -v n="$2" '$1 == n { printf "%.0f", $3 }' "$work/$1"; }
ns_of() { awk -F, -v n="$2" '$1 == n { print $4 }' "$work/$1"; }
# The ratio of two numbers, two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b }'; }
time_ratio() { ratio "$(ns_of "$1" "$2")" "$(ns_of "$3" "$4")"; }

# From run_benchmark.sh's lines: a median in microseconds, the number after a label in the line
# that starts with a text, a peak in KB.
run_line() { grep "^$1" "$work/run"; }
run_median() { run_line "$1" | sed -n 's/.*median \([0-9]*\) us.*/\1/p'; }
run_figure() { run_line "$1" | sed -n "s/.*$2 \([0-9.]*\).*/\1/p"; }
as_ms() { awk -v us="$1" 'BEGIN { printf "%.2f ms", us / 1000 }'; }
peak_of() { run_line "peak resident memory:" | sed -n "s/.*$1 \([0-9]*\) KB.*/\1/p"; }
with_commas() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$1"; }
one_read_floor="one-read C floor (each letter folder read once), \`gcc -O2\`"

# The rows of the large letter folders: each size and shape beside the one-read floor (the long
# names of 10,000 and 100,000 pages beside `ls -f` too, as they always were), then per shape the
# growth of the time per file and the peak memory at the largest size.
letter_folder_rows() {
  local shape files line run
  for shape in 8.3 long; do
    for files in 10000 100000 300000; do
      line="letter folder of $files pages, $shape names"
      run=$(run_figure "$line" "index updater median")
      echo "| whole run, letter folder of $(with_commas $files) pages, $shape names |" \
        "$(as_ms "$run") | $(as_ms "$(run_figure "$line" "one-read floor median")"):" \
        "$one_read_floor | $(run_figure "$line" "ratio to the one-read floor") | <= 1.3 |"
      if [ "$shape" = long ] && [ "$files" -lt 300000 ]; then
        echo "| the same run | $(as_ms "$run") |" \
          "$(as_ms "$(run_figure "$line" "ls -f median")"): \`ls -f\` reading that folder once |" \
          "$(ratio "$run" "$(run_figure "$line" "ls -f median")") | <= 2 |"
      fi
    done
  done
  for shape in 8.3 long; do
    line="time per file, $shape names"
    echo "| time per file of a run at 300,000 pages, $shape names (the run less the 13-letter run, per page) |" \
      "$(run_figure "$line" "at 300000 pages") µs |" \
      "$(run_figure "$line" "at 10000 pages") µs: the same at 10,000 pages (the one-read floor's growth: $(run_figure "$line" "floor growth")) |" \
      "$(run_figure "$line" "us, growth") | <= 1.2 |"
  done
  for shape in 8.3 long; do
    line="peak resident memory at 300000 pages, $shape names"
    echo "| peak resident memory of a run, 300,000 pages, $shape names |" \
      "$(run_figure "$line" "index updater") KB |" \
      "$(run_figure "$line" "one-read floor") KB: the one-read C floor |" \
      "$(ratio "$(run_figure "$line" "index updater")" "$(run_figure "$line" "one-read floor")") | <= 8 MB |"
  done
}
refresh_line="file chooser refresh, 300000 long names"
wait_figure() { sed -n "$1" "$work/wait"; }

run=$(run_median "index updater")
c_floor=$(run_median "C floor")
cpp_floor=$(run_median "C++ floor")
peak=$(peak_of "index updater")
c_floor_peak=$(peak_of "C floor")
wake_ups=$(wait_figure 's/.* = \([0-9.]*\) per second.*/\1/p')
readdir_floor="$(time_of find bare_readdir/100000): readdir of the 100,000 files"

cat <<EOF
| figure | value | floor, measured in the same run | ratio | goal |
|---|---|---|---|---|
| whole index updater run, 13 letter pages a folder, median of $runs | $(as_ms "$run") | $(as_ms "$c_floor"): C floor program (81 exact-case stat checks, one append, the exec), \`gcc -O2\` | $(ratio "$run" "$c_floor") | <= 1.3 |
| the same run | $(as_ms "$run") | $(as_ms "$cpp_floor"): C++ floor program (81 case-insensitive checks, one append, the exec) | $(ratio "$run" "$cpp_floor") | |
| peak resident memory of a run | $peak KB | $c_floor_peak KB: the C floor program | $(ratio "$peak" "$c_floor_peak") | <= 2.5 MB |
$(letter_folder_rows)
| file chooser refresh ("Trié" on: the listings it asks, the sort), 300,000 long names, the whole process | $(as_ms "$(run_figure "$refresh_line" "names: median")") | $(as_ms "$(run_figure "$refresh_line" "ls -f median")"): one \`ls -f\` of that folder | $(run_figure "$refresh_line" "us, ratio") | <= 2 |
| peak resident memory of that refresh | $(run_figure "$refresh_line" "peak resident memory") KB | | | <= 16 MB |
| wake-ups of the waiting alert box, per second over $wait_seconds s | ${wake_ups:-not measured} | 0: a blocking read | | 0 |
| CPU while the alert box waits, $wait_seconds s | $(wait_figure 's/.* = \([0-9.]*%\) of one core.*/\1 of one core/p') | | | |
| bytes sent for a focus move (Tab), in tmux | $(wait_figure 's/.*: \([0-9]*\) bytes sent.*/\1/p') | | | |
| renderer frame after a one-cell change: time / bytes | $(time_of terminal one_cell_change) / $(bytes_of terminal one_cell_change) | $(time_of cells compare_2000_cells): comparing the screen's 2,000 cells | $(time_ratio terminal one_cell_change cells compare_2000_cells) | <= 5 µs |
| renderer frame after a focus move (Tab): time / bytes | $(time_of terminal focus_move) / $(bytes_of terminal focus_move) | | | |
| renderer full repaint: time / bytes | $(time_of terminal full_repaint) / $(bytes_of terminal full_repaint) | | | |
| directory listing "*.*" (512 lines), 1,000 files | $(time_of listing listing_of_all_files/1000) | | | |
| directory listing "*.*" (512 lines), 100,000 files | $(time_of listing listing_of_all_files/100000) | $readdir_floor | $(time_ratio listing listing_of_all_files/100000 find bare_readdir/100000) | |
| directory listing matching nothing, 1,000 files | $(time_of listing listing_that_matches_nothing/1000) | | | |
| directory listing matching nothing, 100,000 files | $(time_of listing listing_that_matches_nothing/100000) | $readdir_floor | $(time_ratio listing listing_that_matches_nothing/100000 find bare_readdir/100000) | |
| find first/next, 512 entries of 100,000 files | $(time_of find find_512_entries/100000) | $readdir_floor | $(time_ratio find find_512_entries/100000 find bare_readdir/100000) | |
EOF
if [ "$status" -ne 0 ]; then
  echo "the waiting dialog went over its limits:" >&2
  cat "$work/wait" >&2
fi
exit "$status"
