#!/usr/bin/env bash
# Copies the pictures of every window that the window tests took into docs/screenshots:
#   scripts/screenshots.sh [BUILD_DIR] [--run]
# With --run it runs those tests first (ctest -L 'gui_tests|gui_accessibility'): the
# offscreen window tests and, under Xvfb, the program on real screens (the configuration
# screen on 1024x768, four projects tiled on 1280x1024).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
run=0
for argument in "$@"; do
  case "$argument" in
    --run) run=1 ;;
    *) build=$argument ;;
  esac
done
if [ "$run" = 1 ]; then
  ctest --test-dir "$build" -j6 --output-on-failure -L 'gui_tests|gui_accessibility'
fi
from="$build/tests/gui/screenshots"
[ -d "$from" ] || { echo "no screenshots in $from: run the window tests first (or pass --run)" >&2; exit 1; }
mkdir -p "$root/docs/screenshots"
find "$from" -name '*.png' -exec cp {} "$root/docs/screenshots/" \;
ls "$root/docs/screenshots"
