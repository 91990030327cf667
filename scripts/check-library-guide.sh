#!/usr/bin/env bash
# The examples of docs/library.md as a reader would use them: each ```cpp block after a line
# "<!-- example NAME -->" compiled against an installed package with its pkg-config module and
# run with no terminal in a scratch folder, its output compared with the ```text block that
# follows it. The scratch folder holds what the examples' text says it holds (FAMILLE.GED).
#   scripts/check-library-guide.sh PREFIX [--static]
set -euo pipefail
prefix=$(realpath "$1")
link=${2:-}
cd "$(dirname "$0")/.."
guide=docs/library.md
scratch=$(mktemp -d "${TMPDIR:-/tmp}/library-guide.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check-library-guide: $*" >&2
  exit 1
}

pc=$(find "$prefix" -name tool-library.pc -print -quit)
[ -n "$pc" ] || fail "no tool-library.pc under $prefix"
# The module from PREFIX alone.
pkg_config() { PKG_CONFIG_PATH=$(dirname "$pc") pkg-config "$@" tool-library; }

# Each example NAME as NAME.cpp and NAME.expected.
awk -v out="$scratch" '
  /^<!-- example [a-z0-9-]+ -->$/ { name = $3; want = "cpp"; next }
  want == "cpp" && /^```cpp$/ { file = out "/" name ".cpp"; printf "" > file; inside = 1; next }
  want == "text" && /^```text$/ { file = out "/" name ".expected"; printf "" > file; inside = 1; next }
  inside && /^```$/ { inside = 0; close(file); want = want == "cpp" ? "text" : ""; next }
  inside { print > file }
' "$guide"
examples=$(cd "$scratch" && ls -- *.cpp 2>/dev/null | sed 's/\.cpp$//')
[ -n "$examples" ] || fail "no example in $guide"

site=$scratch/site
mkdir "$site"
printf '0 HEAD\n0 @I1@ INDI\n1 NAME Jean /Dupont/\n0 TRLR\n' >"$site/FAMILLE.GED"
TZ=UTC touch -d '2026-01-02 03:04:00' "$site/FAMILLE.GED"
for name in $examples; do
  [ -f "$scratch/$name.expected" ] || fail "example $name has no output block after it"
  # shellcheck disable=SC2046 # the flags are words
  c++ -std=c++20 -Wall -Wextra -Werror "$scratch/$name.cpp" $(pkg_config --cflags --libs $link) \
    -Wl,-rpath,"$(pkg_config --variable=libdir)" -o "$scratch/$name" ||
    fail "example $name does not build"
  status=0
  (cd "$site" && DOS_DRIVE_C=$site TZ=UTC setsid -w "$scratch/$name" </dev/null \
    >"$scratch/$name.out" 2>&1) || status=$?
  [ "$status" -eq 0 ] || { cat "$scratch/$name.out"; fail "example $name ended with status $status"; }
  diff -u "$scratch/$name.expected" "$scratch/$name.out" ||
    fail "example $name printed something else than the guide shows"
done
echo "$(echo "$examples" | wc -w) examples of $guide built and run as shown"
