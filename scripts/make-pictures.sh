#!/usr/bin/env bash
# Regenerates every picture of README.md into docs/pictures/: the index updater's frame and the
# index page it writes, run on a scratch copy of the example site, and each dialog of the tool
# library, opened by the showcase on a headless machine that replays a script of keys and clicks
# and writes the screen as PNG at each `shot` (showcase/script.hpp says how scripts read).
# A dialog the showcase of this build does not have yet is skipped with a note.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/lib/example_copy.sh
pictures=$repo/docs/pictures
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j4 --target index_updater showcase
showcase=$repo/build/showcase/showcase
mkdir -p "$pictures"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/make-pictures.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
site=$scratch/site-copy
mkdir "$site"
copy_example "$site"

# The index updater: its frame as it hands over to SYLVANET.EXE (the example's stand-in).
(cd "$site" && DOS_DRIVE_C="$site" DOS_SCREENSHOT="$pictures/index-updater.png" \
  "$repo/build/index_updater/index_updater" >/dev/null)

# The index page it wrote, as a browser shows it.
browser_flags=(--headless --disable-gpu --disable-quic --no-first-run
  --disable-background-networking --disable-component-update --disable-sync
  --user-data-dir="$scratch/chromium-profile" --hide-scrollbars --window-size=800,460)
if [ "$(id -u)" -eq 0 ]; then browser_flags+=(--no-sandbox); fi
chromium "${browser_flags[@]}" --screenshot="$pictures/index-page.png" \
  "file://$site/site/INDEX.HTM" >/dev/null 2>&1
[ -s "$pictures/index-page.png" ] || { echo "chromium wrote no index-page.png" >&2; exit 1; }

# Fixed dates, once the index page has been written, so the file chooser's columns (and so its
# pictures) are the same at every run.
find "$site" -exec touch -h -d '1999-11-05 10:00:00' {} +

# Its --help lists the showcase's entries, two blanks before each.
entries=$("$showcase" --help)

# dialog NAME [ARGS]: opens showcase entry NAME with the script on standard input, drive C: the
# example site and drive A: a floppy drive with no disk in it.
dialog() {
  local name=$1
  shift
  if ! grep -q "^  $name\b" <<<"$entries"; then
    echo "skipped: the showcase has no $name entry yet" >&2
    cat >/dev/null
    return 0
  fi
  # Status 0 is a result, 1 a cancel (Escape); anything else means the script went wrong.
  local status=0
  (cd "$site/site" && DOS_DRIVE_C="$site" DOS_DRIVE_A="$scratch/no-disk" \
    "$showcase" --script /dev/stdin "$name" "$@" >/dev/null) || status=$?
  if [ "$status" -gt 1 ]; then
    echo "showcase $name: exit status $status" >&2
    exit 1
  fi
}

dialog alert '|Voulez-vous continuer ?' Oui Non --title Question <<EOF
move 14 34
shot $pictures/alert.png
key enter
EOF

dialog select-drive A <<EOF
move 13 33
shot $pictures/disk-error-prompt.png
key escape
EOF

# Year VIII and Brumaire picked, the pointer on day 18; then the result over the three windows.
dialog republican-calendar <<EOF
click 12 8
click 6 27
move 10 72
shot $pictures/republican-calendar.png
click 10 72
shot $pictures/republican-calendar-result.png
key enter
EOF

# In C:\SITE of the example; Tab gives the list the focus, which reads and shows it. Then the
# "Long" check box: full entry lines, with the dates fixed above.
dialog file-chooser <<EOF
key tab
move 9 16
shot $pictures/file-chooser.png
click 19 60
shot $pictures/file-chooser-long.png
key escape
EOF

dialog output-device 'C:\LISTES\' NOMS.TXT --title 'Liste des noms' <<EOF
move 15 28
shot $pictures/output-device.png
key escape
EOF

dialog quit-confirmation <<EOF
move 15 34
shot $pictures/quit-confirmation.png
key escape
EOF

echo "pictures in $pictures:"
ls "$pictures"
