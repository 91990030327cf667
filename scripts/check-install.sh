#!/usr/bin/env bash
# What a user of the installed programs and library meets, from a build folder that exists
# (built, tests included, static archives): the install into a scratch prefix; the example
# programs built with find_package and with pkg-config and run headless on scripted steps; the
# same with the shared library, built on the side, which exports the library's face alone; a
# package that needs neither libpng nor zlib; the library guide's examples built and run; the
# installed manual pages through man; one version everywhere; then the Debian packages made,
# listed and unpacked into a scratch root, where the hand-back tests run the unpacked index
# updater on the unpacked example site.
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
  PKG_CONFIG_PATH=$(dirname "$pc") pkg-config "$@" tool-library
}

examples=(choose-file ask-date batch-dates)
# build_examples ROOT OUTPUT [--static]: the examples by CMake's find_package into OUTPUT/cmake,
# and each by one compiler command with pkg-config into OUTPUT/pkg-config.
build_examples() {
  local root=$1 output=$2 link=${3:-}
  { cmake -S examples -B "$output/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$root" && cmake --build "$output/cmake"; } >"$output.log" 2>&1 ||
    { cat "$output.log"; fail "the examples do not build with find_package against $root"; }
  mkdir -p "$output/pkg-config"
  for example in "${examples[@]}"; do
    # shellcheck disable=SC2046 # the flags are words
    c++ -std=c++20 -O2 "$repo/examples/$example/main.cpp" $(pkg_config "$root" --cflags --libs $link) \
      -Wl,-rpath,"$(pkg_config "$root" --variable=libdir)" -o "$output/pkg-config/$example" ||
      fail "$example does not build with pkg-config $link against $root"
  done
}

# A GEDCOM file among others, at a known time, so what the examples print is known whole.
drive=$scratch/drive
mkdir "$drive"
printf '0 HEAD\n0 @I1@ INDI\n1 NAME Jean /Dupont/\n0 TRLR\n' >"$drive/FAMILLE.GED"
echo "notes" >"$drive/NOTES.TXT"
touch -d '2026-01-02 03:04:00 UTC' "$drive/FAMILLE.GED"

# expect_run PROGRAM STEPS STATUS OUTPUT [ARGS]: PROGRAM, without a terminal, given STEPS (one a
# line) on its standard input, in the drive's folder.
expect_run() {
  local status=0 output
  output=$(cd "$drive" && printf '%b' "$2" | TZ=UTC DOS_DRIVE_C="$drive" setsid -w "$1" "${@:5}") ||
    status=$?
  [ "$status" -eq "$3" ] || fail "$1 on steps '$2': status $status, expected $3"
  [ "$output" = "$4" ] || fail "$1 on steps '$2' printed:
$output
expected:
$4"
}
# run_examples FOLDER: the three programs of FOLDER, each answered a way or two.
run_examples() {
  # Oui, then Tab to the list, whose first entry Enter chooses.
  expect_run "$1/choose-file" 'key enter\nkey tab\nkey enter\n' 0 "file=C:\\FAMILLE.GED
host_path=$drive/FAMILLE.GED
records=3"
  expect_run "$1/choose-file" 'key escape\n' 1 "answer=no"
  expect_run "$1/ask-date" 'type 12 Jan 1850\nkey enter\nkey enter\n' 0 "written=12 Jan 1850
date=12/01/1850"
  expect_run "$1/ask-date" 'key escape\n' 1 ""
  # batch-dates prints the fourteen years and the free space too: its known lines.
  local output
  output=$(cd "$drive" && TZ=UTC DOS_DRIVE_C="$drive" setsid -w "$1/batch-dates" "12 Jan 1850" \
    </dev/null) || fail "$1/batch-dates failed"
  for line in "12 Jan 1850 -> 12/01/1850" "1 Vendémiaire AN VIII -> 23/9/1799" \
    "FAMILLE .GED       47  02/01/26 03:04 .A"; do
    grep -qxF "$line" <<<"$output" || fail "$1/batch-dates did not print '$line':
$output"
  done
  grep -qxE "1 GEDCOM files, 47 bytes; [1-9][0-9]* bytes free on C:" <<<"$output" ||
    fail "$1/batch-dates did not sum the listing or say the free space:
$output"
}

echo "=== install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/index_updater bin/showcase share/man/man1/index_updater.1.gz share/man/man1/showcase.1.gz \
  share/bash-completion/completions/showcase share/doc/index-updater/README.md \
  share/doc/index-updater/copyright share/doc/index-updater/changelog.gz \
  share/doc/index-updater/example/SYLVANET.EXE include/sylvanet/tools/tools.hpp \
  lib/libsylvanet-tools.a; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
"$repo/scripts/check-doc-links.sh" "$prefix/share/doc/index-updater" ||
  fail "the installed README links to pages not installed"

echo "=== the examples on the static archives, with find_package(ToolLibrary) and with pkg-config"
build_examples "$prefix" "$scratch/static" --static
run_examples "$scratch/static/cmake"
run_examples "$scratch/static/pkg-config"
echo "both builds chose the file, asked the date and listed the drive"

echo "=== no dependency: find_package(ToolLibrary) without libpng or zlib, nothing naming them"
mkdir "$scratch/finder"
cat >"$scratch/finder/CMakeLists.txt" <<'FINDER'
cmake_minimum_required(VERSION 3.25)
project(finder LANGUAGES CXX)
find_package(ToolLibrary CONFIG QUIET)
message(STATUS "ToolLibrary_FOUND=${ToolLibrary_FOUND}")
FINDER
found=$(cmake -S "$scratch/finder" -B "$scratch/finder/build" -DCMAKE_PREFIX_PATH="$prefix" \
  --no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_PNG=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=TRUE |
  sed -n 's/^-- ToolLibrary_FOUND=//p')
[ "$found" = 1 ] || fail "find_package(ToolLibrary) does not find the install without libpng"
naming=$(grep -rliE 'png|zlib|-lz\b' "$prefix/lib/cmake/ToolLibrary" "$prefix/lib/pkgconfig" || true)
[ -z "$naming" ] || fail "the package still names libpng or zlib: $naming"
for example in "${examples[@]}"; do
  libraries=$(ldd "$scratch/static/pkg-config/$example")
  ! grep -qE 'libpng|libz\.' <<<"$libraries" || fail "$example loads libpng or zlib:
$libraries"
done

echo "=== the shared library: its own build, the face alone exported, the examples on it"
shared=$scratch/shared
{ cmake -S . -B "$shared/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DBUILD_SHARED_LIBS=ON -DWARNINGS_AS_ERRORS=ON &&
  cmake --build "$shared/build" -j"${JOBS:-4}" --target tool_library_face_shared &&
  cmake --install "$shared/build" --prefix "$shared/prefix" --component development; } \
  >"$shared.log" 2>&1 || { cat "$shared.log"; fail "the shared library does not build"; }
library=$shared/prefix/lib/libsylvanet-tools.so
soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "libsylvanet-tools.so.$(pkg_config "$prefix" --modversion | cut -d. -f1)" ] ||
  fail "the shared library's soname is '$soname'"
others=$(nm -D --defined-only -C "$library" | cut -d' ' -f3- |
  grep -Ev '^((typeinfo|typeinfo name|vtable) for )?sylvanet::tools::' || true)
[ -z "$others" ] || fail "the shared library exports names outside its face:
$others"
[ -z "$(find "$shared/prefix" -name '*.a')" ] || fail "archives installed beside the shared library"
build_examples "$shared/prefix" "$scratch/shared-examples"
ldd "$scratch/shared-examples/pkg-config/ask-date" | grep -q "libsylvanet-tools.so" ||
  fail "the examples are not linked with the shared library"
run_examples "$scratch/shared-examples/cmake"
run_examples "$scratch/shared-examples/pkg-config"
echo "$(nm -D --defined-only "$library" | wc -l) names exported, all of the face; the examples ran"

echo "=== the library guide's examples, built and run against both installs"
"$repo/scripts/check-library-guide.sh" "$prefix" --static
"$repo/scripts/check-library-guide.sh" "$shared/prefix"

echo "=== the installed manual pages through man, every warning on"
for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

echo "=== one version: showcase --version, pkg-config, the version header, the Debian packages"
version=$(pkg_config "$prefix" --modversion)
[ "$("$prefix/bin/showcase" --version)" = "showcase $version" ] ||
  fail "showcase --version does not say $version"
grep -qx "#define SYLVANET_TOOLS_VERSION \"$version\"" "$prefix/include/sylvanet/tools/version.hpp" ||
  fail "the version header does not say $version"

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

echo "=== the examples against the unpacked development package"
build_examples "$root/usr" "$scratch/package" --static
run_examples "$scratch/package/pkg-config"
echo "installed, packaged and unpacked: everything checked"
