#!/usr/bin/env bash
# Writes index_updater/code-order.txt: the functions a run of the index updater executes, in the
# order it first reaches them, which the linker places side by side at the start of its code. A
# run then maps about 135 of its 490 pages of code, not most of them; a name that no longer
# exists is passed over by the linker, so a stale list only slows the start. Run it after changes
# to what a run executes. The run is traced twice (valgrind's lackey), on a copy of the example
# site: headless, as the benchmark runs it, then in a terminal (script(1)).
#   scripts/update-code-order.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v valgrind >/dev/null; then
  echo "update-code-order.sh needs valgrind. As root: apt-get install -y valgrind" >&2
  exit 1
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target index_updater >/dev/null
program=$PWD/build/index_updater/index_updater
order=index_updater/code-order.txt

source scripts/lib/example_copy.sh
scratch=$(mktemp -d "${TMPDIR:-/tmp}/index-updater-code-order.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# trace NAME COMMAND...: the instructions of one run, each "I  address,length", in NAME. Lackey
# follows no exec, so the hand-back to SYLVANET.EXE ends the trace.
trace() {
  local name=$1
  shift
  mkdir "$scratch/$name"
  copy_example "$scratch/$name"
  (cd "$scratch/$name" && DOS_DRIVE_C="$scratch/$name" "$@" </dev/null >/dev/null 2>&1)
}
lackey=(valgrind --tool=lackey --trace-mem=yes)
trace headless setsid -w "${lackey[@]}" --log-file="$scratch/trace.headless" "$program"
trace terminal script -qec "$(printf '%q ' "${lackey[@]}" --log-file="$scratch/trace.terminal" \
  "$program")" /dev/null

entry=$(readelf -h "$program" | awk '/Entry point address/ { print $4 }')
nm --defined-only "$program" | awk '$2 ~ /^[tTwWiI]$/ { print $1, $3 }' | sort >"$scratch/symbols"
# Function names in first-use order: each instruction's address, less where valgrind loaded the
# program (its first instruction is the entry point), falls in the function whose symbol is the
# last at or below it. The headless run's come first; then what a real processor and kernel are
# given that valgrind's are not: the AVX and EVEX variants of the string functions glibc chose
# under valgrind, glibc's probes of each maker's processors, and its setup of the kernel's vDSO
# (valgrind gives none); then what only the run in a terminal reaches.
real_only="_dl_new_object _dl_add_to_namespace_list _dl_setup_hash _dl_lookup_symbol_x do_lookup_x
  check_match ___pthread_mutex_lock ___pthread_mutex_unlock __pthread_mutex_unlock_usercnt"
awk -v entry="$entry" -v real_only="$real_only" '
  function number(hex, i, n) {
    hex = tolower(hex)
    sub(/^0x/, "", hex)
    n = 0
    for (i = 1; i <= length(hex); i++) n = n * 16 + index("0123456789abcdef", substr(hex, i, 1)) - 1
    return n
  }
  FILENAME ~ /symbols$/ { count++; address[count] = number($1); name[count] = $2; next }
  FNR == 1 { based = 0 }
  /^I / {
    split($2, field, ",")
    at = number(field[1])
    if (!based) { base = at - number(entry); based = 1 }
    at -= base
    # Far past the last symbol is the vDSO, not the program.
    if (at in seen || at < address[1] || at > address[count] + 65536) next
    seen[at] = 1
    low = 1; high = count
    while (low < high) {
      middle = int((low + high + 1) / 2)
      if (address[middle] <= at) low = middle; else high = middle - 1
    }
    if (name[low] in placed) next
    placed[name[low]] = 1
    if (FILENAME ~ /headless$/) { print name[low]; first[++used] = name[low] }
    else later[++deferred] = name[low]
  }
  END {
    for (i = 1; i <= used; i++)
      if (match(first[i], /^__[a-z0-9]+_(sse|ssse|avx|evex)/))
        family[substr(first[i], 1, index(substr(first[i], 3), "_") + 2)] = 1
    split(real_only, listed)
    for (i in listed) wanted[listed[i]] = 1
    for (i = 1; i <= count; i++) {
      take = name[i] in wanted || name[i] ~ /^handle_(amd|intel|zhaoxin)/
      for (prefix in family)
        if (index(name[i], prefix) == 1 && name[i] ~ /_(avx|evex)/) take = 1
      if (take && !(name[i] in placed)) { placed[name[i]] = 1; print name[i] }
    }
    for (i = 1; i <= deferred; i++) print later[i]
  }' "$scratch/symbols" "$scratch/trace.headless" "$scratch/trace.terminal" >"$order"
echo "$order: $(wc -l <"$order") functions"
