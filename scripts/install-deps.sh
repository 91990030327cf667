#!/usr/bin/env bash
# Installs the Debian 12 packages (and the npm packages of the browser tests) that building and
# testing need. As root it installs what is missing; otherwise it prints the command to run.
set -euo pipefail
cd "$(dirname "$0")/.."

build_packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libvterm-dev libpng-dev zlib1g-dev console-data attr)
test_packages=(tmux chromium time
  groff-base man-db dpkg-dev)  # the manual pages' check; cpack's DEB dependencies

wanted=("${build_packages[@]}")
if [ "${1:-}" != "--build-only" ]; then wanted+=("${test_packages[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from elsewhere than Debian (with its own npm, which Debian's npm conflicts
# with): what counts is that both commands are there.
if [ "${1:-}" != "--build-only" ] && ! { command -v node && command -v npm; } >/dev/null; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

if [ "${1:-}" != "--build-only" ] && [ -f tests/e2e/package.json ] &&
   [ ! -d tests/e2e/node_modules/playwright-core ]; then
  (cd tests/e2e && npm install --no-audit --no-fund --silent)
fi
