# Sourced by the measure-*.sh scripts (from the repository's root): a program of the build run
# in an 80 x 25 tmux pane on a server of its own, beside a scratch folder; both go at exit.

# need_tmux: ends the script when tmux is missing.
need_tmux() {
  command -v tmux >/dev/null || {
    echo "tmux is not installed (scripts/install-deps.sh)" >&2
    exit 1
  }
}

# need_built BUILD_DIR TARGET PROGRAM: builds TARGET when PROGRAM is not there yet.
need_built() {
  local build=$1 target=$2 program=$3
  if [ ! -x "$program" ]; then
    cmake -S . -B "$build" -G Ninja >/dev/null
    cmake --build "$build" -j4 --target "$target"
  fi
}

# open_scratch NAME: sets $work, a scratch folder, and $socket, the tmux server's socket in it.
open_scratch() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  socket=$work/tmux.socket
  trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
}

# pane ARGS...: a tmux command on the server of $socket.
pane() { tmux -S "$socket" "$@"; }

# start_pane COMMAND: runs the shell command line COMMAND in the pane.
start_pane() { pane -f /dev/null new-session -d -x 80 -y 25 "$1"; }
