#!/usr/bin/env bash
# Runs the browser tests of the index page with node's test runner. Skips (status 77) only when
# node or chromium is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for tool in node chromium; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
if [ ! -d "$here/node_modules/playwright-core" ]; then
  echo "playwright-core is missing: run scripts/install-deps.sh (npm install in tests/e2e)" >&2
  exit 1
fi
exec node --test "$here/index_page_in_browser.test.mjs"
