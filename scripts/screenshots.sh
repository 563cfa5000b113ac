#!/usr/bin/env bash
# Copies the pictures of every window that the window tests took into docs/screenshots:
#   scripts/screenshots.sh [BUILD_DIR]
# Run the tests first (ctest -L 'gui_tests|gui_accessibility').
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
from="$build/tests/gui/screenshots"
[ -d "$from" ] || { echo "no screenshots in $from: run the window tests first" >&2; exit 1; }
mkdir -p "$root/docs/screenshots"
find "$from" -name '*.png' -exec cp {} "$root/docs/screenshots/" \;
ls "$root/docs/screenshots"
