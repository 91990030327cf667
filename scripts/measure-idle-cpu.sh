#!/usr/bin/env bash
# What waiting for a key costs: the terminal probe waits SECONDS (default 5) for a key that
# never comes, in a tmux pane (a real terminal), and reports the CPU time it used (getrusage,
# user + system). Fails when that is 1% of one core or more.
#   scripts/measure-idle-cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/measure_in_tmux.sh
build=${1:-build}
seconds=${2:-5}
limit_percent=1

need_tmux
probe="$build/tests/e2e/terminal_probe"
need_built "$build" terminal_probe "$probe"

open_scratch idle-cpu
start_pane "$probe idle $seconds $work/result"
for _ in $(seq 1 $(( (seconds + 10) * 10 ))); do
  [ -s "$work/result" ] && break
  sleep 0.1
done
[ -s "$work/result" ] || { echo "the probe did not finish" >&2; exit 1; }

awk -v limit="$limit_percent" '
  $1 == "cpu_seconds" { cpu = $2 }
  $1 == "wall_seconds" { wall = $2 }
  END {
    percent = 100 * cpu / wall
    printf "idle wait: %.4f s CPU over %.2f s = %.3f%% of one core (limit %d%%)\n", cpu, wall, percent, limit
    exit percent < limit ? 0 : 1
  }' "$work/result"
