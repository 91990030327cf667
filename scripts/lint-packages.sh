#!/usr/bin/env bash
# Makes the Debian packages of an existing build and checks them with lintian, as Debian would:
# fails on any error; warnings and the rest are printed.
#   scripts/lint-packages.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
if ! command -v lintian >/dev/null; then
  echo "lint-packages.sh needs lintian (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lint-packages.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch" >/dev/null)
packages=("$scratch"/*.deb)
echo "lintian on ${#packages[@]} packages: $(basename -a "${packages[@]}" | tr '\n' ' ')"
# Its complaint about running as root is not about the packages.
lintian --fail-on error --tag-display-limit 0 "${packages[@]}" 2>&1 |
  grep -v 'running with root privileges' || [ "${PIPESTATUS[0]}" -eq 0 ]
echo "lintian: no error"
