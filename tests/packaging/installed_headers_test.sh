#!/usr/bin/env bash
# The library's headers as a program finds them installed: the development files of BUILD_DIR
# installed into a scratch prefix, then every installed header compiled in one file with that
# prefix's include folder alone, so a public header that includes one left out fails here.
#   installed_headers_test.sh BUILD_DIR COMPILER
set -euo pipefail
build=$1
compiler=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/installed-headers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" --component development >/dev/null
includes=$scratch/prefix/include/tool-library
(cd "$includes" && find . -name '*.hpp' | sort | sed 's|^\./\(.*\)|#include "\1"|') \
  >"$scratch/all_headers.cpp"
[ -s "$scratch/all_headers.cpp" ] || { echo "no header installed"; exit 1; }
"$compiler" -std=c++20 -fsyntax-only -I"$includes" "$scratch/all_headers.cpp"
echo "$(wc -l <"$scratch/all_headers.cpp") installed headers compile on their own"
