#!/usr/bin/env bash
# What a user of the installed programs and library meets, from a build folder that exists
# (built, tests included): the install into a scratch prefix, the example consumer built with
# find_package and with pkg-config and a bare compiler command and run headless on scripted
# keys, the installed manual pages through man, one version everywhere, then the Debian
# packages made, listed and unpacked into a scratch root, where the hand-back tests run the
# unpacked index updater on the unpacked example site.
#   scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/.."
repo=$PWD
scratch=$(mktemp -d "${TMPDIR:-/tmp}/check-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
  echo "check-install: $*" >&2
  exit 1
}

# pkg_config ROOT ARGS...: pkg-config reading the tool library's module under ROOT only.
pkg_config() {
  local pc
  pc=$(find "$1" -name tool-library.pc -print -quit)
  [ -n "$pc" ] || fail "no tool-library.pc under $1"
  shift
  PKG_CONFIG_PATH=$(dirname "$pc") PKG_CONFIG_LIBDIR= pkg-config "$@" tool-library
}

# bare_build ROOT OUTPUT: the consumer compiled and linked by one compiler command.
bare_build() {
  # shellcheck disable=SC2046 # the flags are words
  c++ -std=c++20 -O2 "$repo/examples/consumer/main.cpp" $(pkg_config "$1" --cflags --libs --static) \
    -o "$2"
}

echo "=== install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/index_updater bin/showcase share/man/man1/index_updater.1.gz share/man/man1/showcase.1.gz \
  share/bash-completion/completions/showcase share/doc/index-updater/README.md \
  share/doc/index-updater/copyright share/doc/index-updater/changelog.gz \
  share/doc/index-updater/example/SYLVANET.EXE; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
"$repo/scripts/check-doc-links.sh" "$prefix/share/doc/index-updater" ||
  fail "the installed README links to pages not installed"

echo "=== the example consumer, with find_package(ToolLibrary) and with pkg-config"
{ cmake -S examples/consumer -B "$scratch/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" && cmake --build "$scratch/consumer"; } >"$scratch/consumer.log" ||
  { cat "$scratch/consumer.log"; fail "the consumer does not build with find_package"; }
bare_build "$prefix" "$scratch/consumer-pkg-config"

# One GEDCOM file among others, at a known time, so the chosen entry line is known whole.
drive=$scratch/drive
mkdir "$drive"
echo "0 HEAD" >"$drive/FAMILLE.GED"
echo "notes" >"$drive/NOTES.TXT"
touch -d '2026-01-02 03:04:00 UTC' "$drive/FAMILLE.GED"
chosen='file=C:\FAMILLE .GED        7  02/01/26 03:04 .A'

# expect_run PROGRAM KEYS STATUS OUTPUT: PROGRAM, without a terminal, given KEYS (one a line).
expect_run() {
  local status=0 output
  output=$(printf '%s\n' $2 | TZ=UTC DOS_DRIVE_C="$drive" setsid -w "$1") || status=$?
  [ "$status" -eq "$3" ] || fail "$1 on keys '$2': status $status, expected $3"
  [ "$output" = "$4" ] || fail "$1 on keys '$2' printed:
$output
expected:
$4"
}
for consumer in "$scratch/consumer/consumer" "$scratch/consumer-pkg-config"; do
  # Oui, then Tab to the list, whose first entry Enter chooses.
  expect_run "$consumer" "enter tab enter" 0 "answer=1
$chosen"
  expect_run "$consumer" "escape" 1 "answer=0"
done
echo "both builds chose the file and took Escape"

echo "=== the installed manual pages through man, every warning on"
for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

echo "=== one version: showcase --version, pkg-config, the Debian packages"
version=$(pkg_config "$prefix" --modversion)
[ "$("$prefix/bin/showcase" --version)" = "showcase $version" ] ||
  fail "showcase --version does not say $version"

echo "=== Debian packages"
(cd "$build" && cpack -G DEB -B "$scratch/packages" >/dev/null)
root=$scratch/root
for deb in "$scratch"/packages/*.deb; do
  echo "--- $(basename "$deb")"
  dpkg-deb -f "$deb" Package Version Depends
  dpkg-deb -c "$deb"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb is not version $version"
  dpkg-deb -x "$deb" "$root"
done
programs_deb=$(find "$scratch/packages" -maxdepth 1 -name 'index-updater_*.deb')
dpkg-deb -f "$programs_deb" Depends | grep -qw console-data || fail "no dependency on console-data"

echo "=== the unpacked index updater on the unpacked example site"
INDEX_UPDATER_PROGRAM=$root/usr/bin/index_updater \
  EXAMPLE_FOLDER=$root/usr/share/doc/index-updater/example \
  "$build/tests/e2e/hand_back_tests" --gtest_brief=1

echo "=== the consumer against the unpacked development package"
bare_build "$root/usr" "$scratch/consumer-package"
expect_run "$scratch/consumer-package" "enter tab enter" 0 "answer=1
$chosen"
echo "installed, packaged and unpacked: everything checked"
