#!/usr/bin/env bash
# Runs the benchmarks (all, or those named: tools/bench.sh posting workstations): each on the embedded files, then on a
# throwaway server of its own whose commits are durable (JXC_PG_FSYNC=on); the saves' benchmarks once more with the
# server across a LAN (a proxy adding JXC_BENCH_RTT_MS to each round trip, 0.5 ms unless set); the report benchmarks
# once more on both engines held to two processors, a shop's small PC (taskset on JXC_BENCH_TWO_CPUS, unless set the
# last two this script may use; the server held to them too). Each prints its figures with their goals, "met" or
# "NOT MET"; the script ends with the benchmarks that did not meet theirs.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/build.sh >/dev/null
export QT_QPA_PLATFORM=offscreen
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for b in build/bench/jxc_bench_*; do [ -f "$b" ] && [ -x "$b" ] && names+=("${b##*/jxc_bench_}"); done
fi
lan=(posting receiptform workstations)
two=${JXC_BENCH_TWO_CPUS:-$(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
  awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c }' | tail -2 | paste -sd,)}
failed=()
ticks() { awk '/^cpu /{print $2 + $3 + $4 + $7 + $8, $9; exit}' /proc/stat; }  # busy, stolen
# A fixed loop's time in ms: a virtual processor's speed varies with what the host's other guests do.
probe() {
  local start
  start=$(date +%s%N)
  awk 'BEGIN { for (i = 0; i < 3e6; i++) s += i }'
  echo $((($(date +%s%N) - start) / 1000000))
}
run() {  # label, then the command
  local label=$1
  shift
  echo "== $label"
  local before loop
  loop=$(probe)
  before=$(ticks)
  "$@" || failed+=("$label")
  # A slow or busy host slows every figure: said beside them, so that a miss can be told from the program's.
  echo "$loop $before $(ticks)" | awk '{b = $4 - $2; s = $5 - $3; share = b + s > 0 ? 100 * s / (b + s) : 0
    printf "(before it a fixed loop took %d ms; while it ran the host took %.0f %% of the processor time)\n", $1, share}'
}
for n in "${names[@]}"; do
  run "$n (files)" "build/bench/jxc_bench_$n"
  JXC_PG_FSYNC=on JXC_TEST_ENGINE=postgresql run "$n (server)" tools/pgserver.sh "build/bench/jxc_bench_$n"
  if [[ " ${lan[*]} " == *" $n "* ]]; then
    JXC_PG_FSYNC=on JXC_TEST_ENGINE=postgresql JXC_BENCH_RTT_MS="${JXC_BENCH_RTT_MS:-0.5}" \
      run "$n (server across a LAN)" tools/pgserver.sh "build/bench/jxc_bench_$n"
  fi
  if [[ $n == *reports ]]; then
    run "$n (files, processors $two)" taskset -c "$two" "build/bench/jxc_bench_$n"
    JXC_PG_FSYNC=on JXC_TEST_ENGINE=postgresql \
      run "$n (server, processors $two)" taskset -c "$two" tools/pgserver.sh "build/bench/jxc_bench_$n"
  fi
done
echo "== goals missed or failed: ${failed[*]:-none}"
[ ${#failed[@]} -eq 0 ]
