#!/usr/bin/env bash
# The showcase's bash completion: what it offers at each place of a command line, and the names
# of the dialogs as the showcase itself lists them in its usage.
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

listed=$("$showcase" --help 2>&1 | sed -n 's/^  showcase \([a-z-]*\).*/\1/p' | tr '\n' ' ')
listed=${listed% }
if [ -z "$listed" ]; then
  echo "FAIL: no dialog names in the showcase's usage"
  failures=$((failures + 1))
fi

offers "$listed --script --version" ""
offers "$listed" --script tour.txt ""
offers "alert" al
offers "--script --version" --
offers "--title" alert "|Message" Oui --
offers "--title" --script tour.txt file-chooser ""
offers "" alert --title ""
offers "" quit-confirmation ""
offers "" select-drive A ""
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/tour one.txt" "$scratch/other.txt"
offers "$scratch/tour one.txt" --script "$scratch/tour"

[ "$failures" -eq 0 ] && echo "completion: every case offers what it should"
exit $((failures > 0))
