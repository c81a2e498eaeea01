#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (tests/fuzz) for a while, several side by side, and
# fails on any crash, hang (an input taking over 10 s), memory past 2 GiB, leak or sanitizer
# report. Each target starts from its seed corpus in tests/fuzz/corpus/<target> (the regression
# cases included) and keeps what it finds in BUILD/corpus/<target>; what makes a target fail is
# written to BUILD/artifacts/. One line of figures per target, then a total.
#
#   tests/fuzz/run-targets.sh [--expect-crash] BUILD SECONDS
#
# --expect-crash is the proof run of a build with planted faults (`make fuzz-proof`): there every
# target must find its crash within SECONDS, and the time it took is told.
set -uo pipefail
expect_crash=0
if [[ "${1:-}" == "--expect-crash" ]]; then expect_crash=1; shift; fi
build=${1:?usage: run-targets.sh [--expect-crash] BUILD SECONDS}
seconds=${2:?usage: run-targets.sh [--expect-crash] BUILD SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
targets=(level_file level_scene input_script settings sound_table version_answer promo_answer http_date daily_rewards)
jobs=${FUZZ_JOBS:-$(nproc)}
mkdir -p "$build/logs" "$build/artifacts"

run_one() {
  local target=$1 corpus="$build/corpus/$1" log="$build/logs/$1.log"
  if [[ $expect_crash == 1 ]]; then rm -rf "$corpus"; fi
  mkdir -p "$corpus"
  rm -f "$build/artifacts/$target-"*
  local started=$(date +%s%N)
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$here/dict/$target.dict" \
    -close_fd_mask=3 -artifact_prefix="$build/artifacts/$target-" "$corpus" "$here/corpus/$target" >"$log" 2>&1
  local code=$? ended=$(date +%s%N)
  printf '%s %s\n' "$code" "$(( (ended - started) / 100000000 ))" >"$build/logs/$target.result"
}
export -f run_one
export build seconds here expect_crash
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

failed=0
failures=0
total_runs=0
printf '%-15s %12s %10s %8s %8s  %s\n' target executions "exec/s" corpus "rss MB" result
for target in "${targets[@]}"; do
  log="$build/logs/$target.log"
  read -r code took <"$build/logs/$target.result"
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -o '[0-9]*$' || echo 0)
  speed=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -o '[0-9]*$' || echo 0)
  rss=$(grep -oE 'stat::peak_rss_mb: *[0-9]+' "$log" | grep -o '[0-9]*$' || echo 0)
  units=$(find "$build/corpus/$target" -type f | wc -l)
  artifact=$(ls "$build/artifacts/$target-"* 2>/dev/null | head -1)
  total_runs=$((total_runs + ${runs:-0}))
  if [[ $expect_crash == 1 ]]; then
    if [[ $code != 0 && -n "$artifact" ]] && grep -q "ERROR: AddressSanitizer" "$log"; then
      result="found the planted crash after $((took / 10)).$((took % 10)) s ($(basename "$artifact"))"
    else
      result="did NOT find the planted crash in $seconds s"
      failed=1
      failures=$((failures + 1))
    fi
  elif [[ $code == 0 ]]; then
    result=ok
  else
    result="FAILED (exit $code): $(grep -m1 -E 'ERROR: |SUMMARY: |timeout|out-of-memory' "$log")"
    [[ -n "$artifact" ]] && result="$result; the input: $artifact"
    failed=1
    failures=$((failures + 1))
  fi
  printf '%-15s %12s %10s %8s %8s  %s\n' "$target" "${runs:-0}" "${speed:-0}" "$units" "${rss:-0}" "$result"
done
echo "fuzz: ${#targets[@]} targets, $total_runs executions in all, ${seconds} s each"
if [[ $failed != 0 && $expect_crash == 0 ]]; then
  echo "fuzz: a target failed; its log is in $build/logs/. Keep the input as a regression case in"
  echo "fuzz: tests/fuzz/corpus/<target>/ once the fault is fixed."
fi
echo "fuzz: $(( ${#targets[@]} - failures )) passed, $failures failed"
exit $failed
