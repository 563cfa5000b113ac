#!/usr/bin/env bash
# The main job on a built tree: scripts/demo.sh STAGE_DIR
set -euo pipefail
stage=${1:?usage: demo.sh STAGE_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
cli="$stage/bin/vqscribon-cli"
if [ ! -x "$cli" ]; then
  echo "vqscribon-cli is not built in $stage" >&2
  exit 1
fi
exec "$cli" --install-dir "$stage" show "$root/examples/single-m1.vqx"
