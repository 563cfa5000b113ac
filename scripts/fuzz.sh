#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs each one for a given time, several at once:
#   scripts/fuzz.sh [SECONDS [TARGET...]]        (default 30 s, every target)
# Environment: VQ_FUZZ_RUNS   a record run: each target in one process until this many
#                             executions, the first finding or SECONDS (no fork mode)
#              VQ_FUZZ_BUILD  build folder (default <repo>/build-fuzz)
#              VQ_FUZZ_WORK   corpora, findings and logs (default $VQ_FUZZ_BUILD/fuzz-work)
#              VQ_FUZZ_JOBS   targets run at the same time (default: number of cores)
#              VQ_FUZZ_SKIP   targets left out of a run without TARGET arguments (space-separated)
# Corpora grow from run to run; findings are those of this run. Prints executions, seconds,
# executions a second, corpus size and findings per target, the findings grouped by what
# broke, and exits 1 when a target found anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
shift || true
build=${VQ_FUZZ_BUILD:-$root/build-fuzz}
work=${VQ_FUZZ_WORK:-$build/fuzz-work}
parallel=${VQ_FUZZ_JOBS:-$(nproc)}

if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_FUZZ=ON -DVQ_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target vq_fuzz -j"$(nproc)"

bin=$build/fuzz/bin
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for t in "$bin"/fuzz_*; do
    name=$(basename "$t")
    case " ${VQ_FUZZ_SKIP:-} " in *" $name "*) continue ;; esac
    targets+=("$name")
  done
fi

rm -rf "$work/seeds" "$work/findings" "$work/logs"
mkdir -p "$work/seeds" "$work/findings" "$work/logs" "$work/corpus"
"$bin/vq_fuzz_seeds" "$work/seeds"

# Seeds of fuzz_<name> and fuzz_<name>_repair: seeds/<name>; the reply targets share theirs.
seeds_of() {
  local name=${1#fuzz_}
  name=${name%_repair}
  [ "$name" = reply_bounds ] && name=reply_decoder
  echo "$work/seeds/$name"
}

run_target() {
  local target=$1
  mkdir -p "$work/corpus/$target" "$work/findings/$target"
  local begin
  begin=$(date +%s.%N)
  # Fork mode keeps fuzzing after a finding, so one run shows every kind of fault; a record
  # run stays in one process, which spends no time on starting jobs.
  local mode=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  [ -n "${VQ_FUZZ_RUNS:-}" ] && mode=(-runs="$VQ_FUZZ_RUNS")
  "$bin/$target" "${mode[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/findings/$target/" \
    "$work/corpus/$target" "$(seeds_of "$target")" >"$work/logs/$target.log" 2>&1 || true
  echo "$begin $(date +%s.%N)" >"$work/logs/$target.time"
}

start=$(date +%s)
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$target" &
done
wait
elapsed=$(( $(date +%s) - start ))

# What a finding broke: the property, or the sanitizer's summary.
cause_of() {
  local cause
  cause=$("$bin/$1" "$2" 2>&1 | grep -m1 -aE "fuzz property broken:|SUMMARY: [A-Za-z]+Sanitizer|ERROR: libFuzzer: (timeout|out-of-memory)" \
    | sed -E 's/^==[0-9]+==//' || true)
  echo "${cause:-not reproduced}"
}

found=0
printf '%-28s %12s %8s %8s %8s %9s\n' target executions seconds exec/s corpus findings
for target in "${targets[@]}"; do
  log=$work/logs/$target.log
  executions=$(grep -aoE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  executions=${executions:-0}
  read -r begin end <"$work/logs/$target.time"
  took=$(awk -v b="$begin" -v e="$end" 'BEGIN { printf "%.0f", e - b }')
  rate=$(awk -v n="$executions" -v b="$begin" -v e="$end" 'BEGIN { printf "%.0f", n / (e - b) }')
  corpus=$(find "$work/corpus/$target" -type f | wc -l)
  findings=$(find "$work/findings/$target" -type f | wc -l)
  printf '%-28s %12s %8s %8s %8s %9s\n' "$target" "$executions" "$took" "$rate" "$corpus" "$findings"
  found=$((found + findings))
done
if [ "$found" -gt 0 ]; then
  echo
  echo "findings by cause, up to 40 replayed per target (inputs in $work/findings/<target>/):"
  # A sample of each target's findings is replayed; one cause mostly repeats itself.
  for target in "${targets[@]}"; do
    find "$work/findings/$target" -type f | head -n 40 | while read -r input; do
      echo "$target: $(cause_of "$target" "$input")"
    done
  done | sort | uniq -c
fi
limit="${seconds} s each"
[ -n "${VQ_FUZZ_RUNS:-}" ] && limit="up to ${VQ_FUZZ_RUNS} executions or ${seconds} s each"
echo "fuzzed ${#targets[@]} targets for ${limit}, ${parallel} at a time: ${elapsed} s"
[ "$found" -eq 0 ]
