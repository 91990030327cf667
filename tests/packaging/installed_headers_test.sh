#!/usr/bin/env bash
# The library's headers as a program finds them installed: the development files of BUILD_DIR
# installed into a scratch prefix, then each installed header compiled on its own with that
# prefix's include folder alone, so a public header that includes one left out fails here; and
# every header there is the face's, in its own folder.
#   installed_headers_test.sh BUILD_DIR COMPILER
set -euo pipefail
build=$1
compiler=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/installed-headers.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" --component development >/dev/null
includes=$scratch/prefix/include
outside=$(cd "$includes" && find . -type f ! -path './sylvanet/tools/*')
[ -z "$outside" ] || { echo "installed outside sylvanet/tools/: $outside"; exit 1; }
headers=$(cd "$includes" && find . -name '*.hpp' | sed 's|^\./||' | sort)
[ -n "$headers" ] || { echo "no header installed"; exit 1; }
for header in $headers; do
  echo "#include \"$header\"" | "$compiler" -std=c++20 -Wall -Wextra -Werror -fsyntax-only \
    -I"$includes" -x c++ -
done
echo "$(echo "$headers" | wc -l) installed headers compile on their own"
