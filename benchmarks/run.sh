#!/usr/bin/env bash
# Runs every benchmark and prints their figures as the Markdown table of README.md's Figures:
# the whole index updater run beside the floor program and their peak memory
# (run_benchmark.sh), the CPU a waiting dialog costs in a real terminal and the bytes of a focus
# move there (scripts/measure-dialog-wait.sh), the renderer's bytes and time per frame, and the
# directory listing and DOS find in folders of 1,000 and 100,000 files (Google Benchmark).
#   benchmarks/run.sh [--short]     --short: fewer runs and repetitions, as CI runs it
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--short" ]; then
  runs=30 wait_seconds=2 min_time=0.05
else
  runs=300 wait_seconds=5 min_time=0.5
fi
build=build
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$jobs" --target index_updater index_updater_floor run_timing showcase \
  dos_find_benchmark directory_listing_benchmark terminal_bytes_benchmark >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Google Benchmark as CSV: "name,real time in readable units[,bytes]" lines.
google_benchmark() {
  "$build/benchmarks/$1" --benchmark_min_time="$min_time" --benchmark_format=csv 2>/dev/null |
    awk -F, '
      /^name,/ { for (i = 1; i <= NF; i++) column[$i] = i; next }
      column["name"] {
        gsub(/"/, "", $column["name"])
        scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9
        ns = $column["real_time"] * scale[$column["time_unit"]]
        if (ns < 1e6) shown = sprintf("%.0f \xc2\xb5s", ns / 1e3)
        else if (ns < 1e7) shown = sprintf("%.2f ms", ns / 1e6)
        else shown = sprintf("%.0f ms", ns / 1e6)
        bytes = column["\"bytes\""] ? $column["\"bytes\""] : ""
        printf "%s,%s,%s\n", $column["name"], shown, bytes
      }'
}
google_benchmark terminal_bytes_benchmark >"$work/terminal"
google_benchmark directory_listing_benchmark >"$work/listing"
google_benchmark dos_find_benchmark >"$work/find"
benchmarks/run_benchmark.sh "$runs" >"$work/run"
status=0
scripts/measure-dialog-wait.sh "$build" "$wait_seconds" >"$work/wait" || status=$?

# The figure of benchmark NAME in FILE: its time with unit, or its bytes.
time_of() { awk -F, -v n="$2" '$1 == n { print $2 }' "$work/$1"; }
bytes_of() { awk -F, -v n="$2" '$1 == n { printf "%.0f", $3 }' "$work/$1"; }
median_of() { awk -v w="$1" '$1 == w { printf "%.2f ms", $4 / 1000 }' "$work/run"; }

cat <<EOF
| figure | value | measured by |
|---|---|---|
| whole index updater run on the example, median of $runs | $(median_of index) | \`benchmarks/run_benchmark.sh\`, headless |
| floor program (81 existence checks, one append, the exec), median | $(median_of floor) | the same |
| ratio of the medians | $(sed -n 's/^ratio of the medians: \([0-9.]*\).*/\1/p' "$work/run") | the same |
| peak resident memory, index updater / floor | $(sed -n 's/^peak resident memory: floor \(.*\), index updater \(.*\)/\2 \/ \1/p' "$work/run") | \`/usr/bin/time -v\` |
| CPU while the alert box waits, $wait_seconds s | $(sed -n 's/.* = \([0-9.]*%\) of one core.*/\1 of one core/p' "$work/wait") | \`scripts/measure-dialog-wait.sh\`, in tmux |
| bytes sent for a focus move (Tab), in tmux | $(sed -n 's/.*: \([0-9]*\) bytes sent.*/\1/p' "$work/wait") | the same, \`tmux pipe-pane\` |
| bytes for a one-cell change / time | $(bytes_of terminal one_cell_change) / $(time_of terminal one_cell_change) | \`terminal_bytes_benchmark\`, truecolor |
| bytes for a focus move (Tab) / time | $(bytes_of terminal focus_move) / $(time_of terminal focus_move) | the same |
| bytes for a full repaint / time | $(bytes_of terminal full_repaint) / $(time_of terminal full_repaint) | the same |
| directory listing "*.*" (512 lines), 1,000 files | $(time_of listing listing_of_all_files/1000) | \`directory_listing_benchmark\` |
| directory listing "*.*" (512 lines), 100,000 files | $(time_of listing listing_of_all_files/100000) | the same |
| directory listing matching nothing, 1,000 files | $(time_of listing listing_that_matches_nothing/1000) | the same |
| directory listing matching nothing, 100,000 files | $(time_of listing listing_that_matches_nothing/100000) | the same |
| find first/next, 512 entries of 100,000 files | $(time_of find find_512_entries/100000) | \`dos_find_benchmark\` |
| readdir of 100,000 files, nothing else (floor) | $(time_of find bare_readdir/100000) | the same |
EOF
if [ "$status" -ne 0 ]; then
  echo "the waiting dialog went over its limits:" >&2
  cat "$work/wait" >&2
fi
exit "$status"
