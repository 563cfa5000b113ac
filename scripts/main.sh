#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: with a display, the windowed
# program on an example project and the simulated panel; without one, the command-line
# demonstration (write, read back, verify on the built-in simulated panel).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build"
stage="$root/build/stage"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "A display is there: starting vqscribon on a copy of examples/single-m1.vqx, port \"Simulated panel\"."
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$root/examples/single-m1.vqx" "$work/"
  # Settings of its own, so the user's are left alone.
  export VQ_MACHINE_SETTINGS="$work/machine.ini" VQ_USER_SETTINGS="$work/user.ini" VQ_SIM_STORE="$work/sim.store"
  printf '[Settings]\nPath=%s\nPort=sim\n' "$work" > "$VQ_USER_SETTINGS"
  "$stage/bin/vqscribon" "$work/single-m1.vqx"
else
  echo "No display: running the command-line demonstration."
  exec "$root/scripts/demo.sh" "$stage"
fi
