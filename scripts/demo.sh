#!/usr/bin/env bash
# The main job on a built tree: scripts/demo.sh STAGE_DIR
# Writes an example project into the built-in simulated VQ-M1 panel, reads it back,
# verifies it, and shows that a changed project is reported with its differences.
set -euo pipefail
stage=${1:?usage: demo.sh STAGE_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
cli="$stage/bin/vqscribon-cli"
if [ ! -x "$cli" ]; then
  echo "vqscribon-cli is not built in $stage" >&2
  exit 1
fi

# A fresh simulated panel and settings of our own, so the user's are left alone.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VQ_SIM_STORE="$work/sim.store"
export VQ_USER_SETTINGS="$work/user.ini"
export VQ_MACHINE_SETTINGS="$work/machine.ini"

project="$root/examples/single-m1.vqx"
run() {
  echo
  echo "\$ vqscribon-cli $*"
  "$cli" --install-dir "$stage" "$@"
}

run plcs
run show "$project"
run check "$project"
run --port sim info
run --port sim write "$project"
run --port sim info
run --port sim read "$work/read-back.vqx"
run show "$work/read-back.vqx"
run --port sim verify "$project"

# One message text changed on the PC: verify names it and exits 3.
LC_ALL=C sed 's/^ALARM: HIGH TEMP\r$/ALARM: LOW TEMP\r/' "$project" > "$work/changed.vqx"
set +e
run --port sim verify "$work/changed.vqx"
status=$?
set -e
if [ "$status" -ne 3 ]; then
  echo "verify of the changed project exited $status, not 3" >&2
  exit 1
fi
echo
echo "The project was written, read back and verified; the changed project was reported as different."
