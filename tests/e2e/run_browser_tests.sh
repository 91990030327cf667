#!/usr/bin/env bash
# Runs the browser tests of the index page with node's test runner. Skips (status 77), saying
# why, when node, chromium or the npm package playwright-core is missing (npm's own error shown
# when scripts/install-deps.sh could not install it); with BROWSER_TEST_REQUIRED=1, as CI sets
# it, a skip is a failure.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
npm_log="$here/node_modules/.cache/npm-install.log"

skip() {
  echo "SKIPPED: the browser test: $1"
  if [ "${BROWSER_TEST_REQUIRED:-}" = 1 ]; then
    echo "BROWSER_TEST_REQUIRED=1: the browser test must run here"
    exit 1
  fi
  exit 77
}
for tool in node chromium; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
if [ ! -d "$here/node_modules/playwright-core" ]; then
  if [ -f "$npm_log" ]; then
    echo "npm could not install playwright-core; it said:"
    cat "$npm_log"
  fi
  skip "the npm package playwright-core is not installed (scripts/install-deps.sh installs it)"
fi
exec node --test "$here/index_page_in_browser.test.mjs"
