#!/usr/bin/env bash
# Installs the Debian 12 packages (and the npm packages of the browser tests) that building and
# testing need; with --build-only, only what building and running the programs needs. It first
# prints one line naming what is missing and why. As root it installs that; otherwise it prints
# the command to run as root and stops.
#   scripts/install-deps.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
if [ "${1:-}" = "--build-only" ]; then build_only=true; fi

# Each package with what it is for, in the order they are checked.
needs=(
  cmake "to build" ninja-build "to build" g++ "to build" lld "to build (a fast start)"
  libpng-dev "to build (screenshots)" zlib1g-dev "to build (screenshots)"
  attr "for the example's file attributes"
)
if ! $build_only; then
  needs+=(
    console-data "for the screenshots' font" pkg-config "to build the tests" googletest "to build the tests"
    libgtest-dev "to build the tests" libgmock-dev "to build the tests"
    libvterm-dev "to build the tests (terminal emulator)"
    libbenchmark-dev "to build the benchmarks"
    clang "for the fuzzers" libclang-rt-14-dev "for the fuzzers"
    tmux "for the tests in a real terminal" time "for the benchmarks"
    xvfb "for the tests in X terminals" xterm "for the tests in X terminals"
    rxvt-unicode "for the tests in X terminals" xdotool "for the tests in X terminals"
    x11-apps "for the tests in X terminals (xwd)" xfonts-base "for the tests in X terminals (font)"
    chromium "for the browser test"
    groff-base "to check the manual pages" man-db "to check the manual pages"
    dpkg-dev "to make the Debian packages"
  )
fi

missing=()
reasons=()
for ((i = 0; i < ${#needs[@]}; i += 2)); do
  p=${needs[$i]}
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
    reasons+=("$p (${needs[$((i + 1))]})")
  fi
done
# Node.js may come from elsewhere than Debian (with its own npm, which Debian's npm conflicts
# with): what counts is that both commands are there.
if ! $build_only && ! { command -v node && command -v npm; } >/dev/null; then
  missing+=(nodejs npm)
  reasons+=("nodejs npm (for the browser test)")
fi

if [ ${#missing[@]} -gt 0 ]; then
  joined=$(printf '%s, ' "${reasons[@]}")
  echo "Missing Debian packages: ${joined%, }." >&2
  install=(apt-get install -y --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -qq -y --no-install-recommends "${missing[@]}"
  else
    echo "Install them, then run this again. As root:" >&2
    echo "  apt-get update && ${install[*]}" >&2
    if command -v sudo >/dev/null; then
      echo "or with sudo:" >&2
      echo "  sudo apt-get update && sudo ${install[*]}" >&2
    fi
    exit 1
  fi
fi

if ! $build_only && [ -f tests/e2e/package.json ] &&
   [ ! -d tests/e2e/node_modules/playwright-core ]; then
  echo "Installing the browser test's npm packages into tests/e2e/node_modules" >&2
  (cd tests/e2e && npm install --no-audit --no-fund --silent)
fi
