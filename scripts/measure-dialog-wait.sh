#!/usr/bin/env bash
# What a dialog costs while it waits, in a tmux pane (a real terminal): `showcase alert` with
# three buttons; the CPU time it uses over SECONDS (default 5) with no input, from the
# kernel's account of its run time; and the bytes it sends to the terminal when Tab moves the
# focus by one button. Fails when the CPU is 1% of one core or more, or the bytes 200 or more.
#   scripts/measure-dialog-wait.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/measure_in_tmux.sh
build=${1:-build}
seconds=${2:-5}
cpu_limit_percent=1
byte_limit=200

need_tmux
showcase="$build/showcase/showcase"
need_built "$build" showcase "$showcase"

open_scratch dialog-wait
start_pane \
  "echo \$\$ > $work/pid; COLORTERM=truecolor exec $showcase alert '|Message' Oui Non Annuler"
shown() { pane capture-pane -p | grep -q '\[ Annuler \]'; }
for _ in $(seq 1 100); do shown && break; sleep 0.1; done
shown || { echo "the alert box never showed" >&2; exit 1; }
pid=$(cat "$work/pid")

# Run time in nanoseconds (schedstat), the finest account the kernel keeps of a process.
run_ns() { awk '{ print $1 }' "/proc/$pid/schedstat"; }
sleep 1
before=$(run_ns)
start=$(date +%s.%N)
sleep "$seconds"
after=$(run_ns)
end=$(date +%s.%N)

pane pipe-pane -o "cat > $work/bytes"
sleep 1
pane send-keys Tab
for _ in $(seq 1 50); do pane capture-pane -p | grep -q '\[►Non◄\]' && break; sleep 0.1; done
sleep 1
pane pipe-pane
bytes=$(wc -c < "$work/bytes")

awk -v cpu_ns="$((after - before))" -v start="$start" -v end="$end" -v bytes="$bytes" \
    -v cpu_limit="$cpu_limit_percent" -v byte_limit="$byte_limit" 'BEGIN {
  wall = end - start
  percent = 100 * cpu_ns / 1e9 / wall
  printf "waiting: %.4f s CPU over %.2f s = %.3f%% of one core (limit %d%%)\n", cpu_ns / 1e9, wall, percent, cpu_limit
  printf "Tab, focus moved by one button: %d bytes sent to the terminal (limit %d)\n", bytes, byte_limit
  exit (percent < cpu_limit && bytes < byte_limit) ? 0 : 1
}'
