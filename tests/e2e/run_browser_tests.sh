#!/usr/bin/env bash
# Runs the browser tests with node's test runner: the index page, and the programs in xterm.js
# (on a pseudo-terminal made by python3, beside tmux for the comparison of cells). Skips (status
# 77), saying why, when node, chromium, python3, tmux or an npm package (playwright-core,
# @xterm/xterm) is missing (npm's own error shown when scripts/install-deps.sh could not
# install them); with BROWSER_TEST_REQUIRED=1, as CI sets it, a skip is a failure.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
npm_log="$here/node_modules/.cache/npm-install.log"

skip() {
  echo "SKIPPED: the browser tests: $1"
  if [ "${BROWSER_TEST_REQUIRED:-}" = 1 ]; then
    echo "BROWSER_TEST_REQUIRED=1: the browser tests must run here"
    exit 1
  fi
  exit 77
}
for tool in node chromium python3 tmux; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
for package in playwright-core @xterm/xterm; do
  if [ ! -d "$here/node_modules/$package" ]; then
    if [ -f "$npm_log" ]; then
      echo "npm could not install the browser tests' packages; it said:"
      cat "$npm_log"
    fi
    skip "the npm package $package is not installed (scripts/install-deps.sh installs it)"
  fi
done
exec node --test "$here/index_page_in_browser.test.mjs" "$here/xterm_js.test.mjs"
