#!/usr/bin/env bash
# What waiting for a key costs: the terminal probe waits SECONDS (default 5) for a key that
# never comes, in a tmux pane (a real terminal), and reports the CPU time it used (getrusage,
# user + system). Fails when that is 1% of one core or more.
#   scripts/measure-idle-cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-5}
limit_percent=1

command -v tmux >/dev/null || { echo "tmux is not installed (scripts/install-deps.sh)" >&2; exit 1; }
probe="$build/tests/e2e/terminal_probe"
if [ ! -x "$probe" ]; then
  cmake -S . -B "$build" -G Ninja >/dev/null
  cmake --build "$build" -j4 --target terminal_probe
fi

socket="idle-cpu-$$"
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "$probe idle $seconds $work/result"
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
