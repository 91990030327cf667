#!/usr/bin/env bash
# Every relative link of README.md and docs/*.md leads to a file or folder of the tree, or of
# FOLDER (where they are installed). Code blocks hold no links, only code that may look like one.
#   scripts/check-doc-links.sh [FOLDER]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
broken=0
for page in README.md docs/*.md; do
  folder=$(dirname "$page")
  while IFS= read -r target; do
    case $target in http://* | https://* | mailto:* | '#'*) continue ;; esac
    if [ ! -e "$folder/${target%%#*}" ]; then
      echo "$page: no $target" >&2
      broken=1
    fi
  done < <(awk '/^```/ { code = !code; next } !code' "$page" | grep -o '](\([^)]*\))' |
    sed 's/^](\(.*\))$/\1/')
done
exit $broken
