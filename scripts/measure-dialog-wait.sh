#!/usr/bin/env bash
# What a dialog costs while it waits, in a tmux pane (a real terminal): `showcase alert` with
# three buttons; the CPU time it uses and the times it wakes (its context switches) over
# SECONDS (default 5) with no input, from the kernel's account of the process; and the bytes it
# sends to the terminal when Tab moves the focus by one button. Fails when the CPU is 1% of one
# core or more, when it wakes at all, or when the bytes are 200 or more.
#   scripts/measure-dialog-wait.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/measure_in_tmux.sh
build=${1:-build}
seconds=${2:-5}
cpu_limit_percent=1
byte_limit=200
wake_up_limit=0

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
# A sleeping process switches in once each time it wakes (voluntary) and may be preempted while
# it runs (involuntary): both count.
switches() {
  awk '/^(nonvoluntary|voluntary)_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$pid/status"
}
sleep 1
before=$(run_ns)
switches_before=$(switches)
start=$(date +%s.%N)
sleep "$seconds"
after=$(run_ns)
switches_after=$(switches)
end=$(date +%s.%N)

pane pipe-pane -o "cat > $work/bytes"
sleep 1
pane send-keys Tab
for _ in $(seq 1 50); do pane capture-pane -p | grep -q '\[►Non◄\]' && break; sleep 0.1; done
sleep 1
pane pipe-pane
bytes=$(wc -c < "$work/bytes")

awk -v cpu_ns="$((after - before))" -v start="$start" -v end="$end" -v bytes="$bytes" \
    -v cpu_limit="$cpu_limit_percent" -v byte_limit="$byte_limit" \
    -v wake_ups="$((switches_after - switches_before))" -v wake_up_limit="$wake_up_limit" 'BEGIN {
  wall = end - start
  percent = 100 * cpu_ns / 1e9 / wall
  printf "waiting: %.4f s CPU over %.2f s = %.3f%% of one core (limit %d%%)\n", cpu_ns / 1e9, wall, percent, cpu_limit
  printf "waiting: %d wake-ups over %.2f s = %.1f per second (limit %d)\n", wake_ups, wall, wake_ups / wall, wake_up_limit
  printf "Tab, focus moved by one button: %d bytes sent to the terminal (limit %d)\n", bytes, byte_limit
  exit (percent < cpu_limit && wake_ups <= wake_up_limit && bytes < byte_limit) ? 0 : 1
}'
