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
  attr "for the example's file attributes"
)
if ! $build_only; then
  needs+=(
    console-data "for the screenshots' font"
    libpng-dev "to check the screenshots" zlib1g-dev "to check the screenshots" pkg-config "to build the tests" googletest "to build the tests"
    libgtest-dev "to build the tests" libgmock-dev "to build the tests"
    libvterm-dev "to build the tests (terminal emulator)"
    libbenchmark-dev "to build the benchmarks"
    clang "for the fuzzers" libclang-rt-14-dev "for the fuzzers"
    tmux "for the tests in a real terminal" time "for the benchmarks"
    xvfb "for the tests in X terminals" xterm "for the tests in X terminals"
    rxvt-unicode "for the tests in X terminals" xdotool "for the tests in X terminals"
    x11-apps "for the tests in X terminals (xwd)" xfonts-base "for the tests in X terminals (font)"
    chromium "for the browser tests" python3 "for the browser tests (a pseudo-terminal)"
    groff-base "to check the manual pages" man-db "to check the manual pages"
    dpkg-dev "to make the Debian packages" lintian "to check the Debian packages"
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
  reasons+=("nodejs npm (for the browser tests)")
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

# The browser tests' npm packages (playwright-core, @xterm/xterm), from the npm registry into
# tests/e2e/node_modules, npm's cache inside it rather than in ~/.npm. Without the registry the
# other tests still build and run: the browser tests are then skipped and show npm's error (with
# BROWSER_TEST_REQUIRED=1, as in CI, this stops here instead).
npm_packages=tests/e2e/node_modules
if ! $build_only && [ -f tests/e2e/package.json ] &&
  { [ ! -d "$npm_packages/playwright-core" ] || [ ! -d "$npm_packages/@xterm/xterm" ]; }; then
  echo "Installing the browser tests' npm packages playwright-core and @xterm/xterm from the npm" \
    "registry into $npm_packages" >&2
  mkdir -p "$npm_packages/.cache"
  npm_log=$npm_packages/.cache/npm-install.log
  if (cd tests/e2e && npm_config_cache="$PWD/node_modules/.cache/npm" \
    npm_config_update_notifier=false npm install --no-audit --no-fund --loglevel=error) >"$npm_log" 2>&1; then
    rm -f "$npm_log"
  else
    cat "$npm_log" >&2
    echo "npm could not install the browser tests' packages: the browser tests will be skipped" \
      "(npm's error kept in $npm_log)" >&2
    if [ "${BROWSER_TEST_REQUIRED:-}" = 1 ]; then exit 1; fi
  fi
fi
