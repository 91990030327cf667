#!/usr/bin/env bash
# The showcase's bash completion: what it offers at each place of a command line, the dialogs'
# names and their options as the showcase itself lists them in its help.
#   completion_tests.sh SHOWCASE COMPLETION_FILE
set -uo pipefail
showcase=$1
source "$2"
failures=0

# offers EXPECTED WORD...: the completion of the last WORD of "showcase WORD...".
offers() {
  local expected=$1
  shift
  COMP_WORDS=(showcase "$@")
  COMP_CWORD=$(($#))
  _showcase
  local got="${COMPREPLY[*]}"
  if [ "$got" != "$expected" ]; then
    echo "FAIL: showcase $* -> '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

# The dialogs as the showcase's help lists them, one a line with its usage.
usages=$("$showcase" --help | sed -n '/^Dialogs:/,/^[^ ]/s/^  //p')
listed=$(cut -d' ' -f1 <<<"$usages" | tr '\n' ' ')
listed=${listed% }
if [ -z "$listed" ]; then
  echo "FAIL: no dialog names in the showcase's help"
  failures=$((failures + 1))
fi

offers "$listed --help --script --version" ""
offers "$listed" --script tour.txt ""
offers "alert" al
offers "--help --script --version" --
# After each dialog's name: --help, and --title where its usage has one.
while read -r name usage; do
  options=--help
  [[ $usage == *--title* ]] && options+=" --title"
  offers "$options" "$name" --
  offers "$options" --script tour.txt "$name" x --
done <<<"$usages"
offers "" alert --title ""
offers "--help" select-drive A ""
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/tour one.txt" "$scratch/other.txt"
offers "$scratch/tour one.txt" --script "$scratch/tour"

[ "$failures" -eq 0 ] && echo "completion: every case offers what it should"
exit $((failures > 0))
