#!/usr/bin/env bash
# The printouts of the example projects as pictures for docs/printouts: the documentation
# report of the single VQ-M1, the VQ-S1 set-point panel and the multiplexer's VQ-M2 on
# port 5, and the address overview of the VQ-M1P, written by vqscribon-cli as PDF files
# and turned into PNG pages by pdftoppm (poppler-utils):
#   scripts/printouts.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cli="$build/stage/bin/vqscribon-cli"
out="$root/docs/printouts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out"/*.png
export VQ_MACHINE_SETTINGS="$work/machine.ini" VQ_USER_SETTINGS="$work/user.ini"
print() {  # NAME COMMAND ARGS...
  local name=$1
  shift
  "$cli" "$@" --pdf "$work/$name.pdf" >/dev/null
  pdftoppm -r 72 -png "$work/$name.pdf" "$out/$name"
}
print report-single-m1 report "$root/examples/single-m1.vqx"
print report-single-s1 report "$root/examples/single-s1.vqx"
print report-multi-panel-port5 report "$root/examples/multi-panel.vqx" --panel-port 5
print addresses-single-m1p addresses "$root/examples/single-m1p.vqx"
ls "$out"
