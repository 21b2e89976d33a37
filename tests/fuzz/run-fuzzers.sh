#!/usr/bin/env bash
# Runs the libFuzzer targets of the fuzz preset over their corpora.
#
#   tests/fuzz/run-fuzzers.sh [-n RUNS] [-j JOBS] [-b BUILD_DIR] [--regression] [TARGET...]
#
# Campaign (default): each target runs RUNS inputs in all (default 1000000), split over
# JOBS parallel jobs (default 4) that share the target's corpus
# tests/fuzz/corpus/<target>/; the grown corpus is then merged back to a minimal one.
# The inputs named regress-* (the inputs of findings that were fixed) always stay.
# Findings (crash-*, leak-*, timeout-*, oom-*) are written to
# <build>/fuzz-artifacts/<target>/. Per target it prints the runs, the corpus size
# before and after, the coverage libFuzzer reports and the findings.
#
# --regression: each target runs once over every input of its corpus (-runs=0), the
# check that the test command makes; it fails when any input fails.
#
# TARGET is a target's name without "_fuzzer" (postlist_page, filter_text,
# theme_code, site_reader, merge_select); default: every target that was built.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

runs=1000000
jobs=4
build=${ZOWP_FUZZ_BUILD:-$root/build/fuzz}
regression=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    -b) build=$2; shift 2 ;;
    --regression) regression=1; shift ;;
    -h|--help) sed -n 2,19p "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
build=$(cd "$build" 2>/dev/null && pwd) || { echo "no build folder: $build (cmake --preset fuzz)" >&2; exit 2; }
if [ ${#targets[@]} -eq 0 ]; then
  for bin in "$build"/bin/*_fuzzer; do
    [ -x "$bin" ] && targets+=("$(basename "$bin" _fuzzer)")
  done
fi
[ ${#targets[@]} -eq 0 ] && { echo "no fuzz targets in $build/bin" >&2; exit 2; }

# Inputs are small documents and settings; a run that takes seconds is a hang.
common=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=4096 -print_final_stats=1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

count() { find "$1" -maxdepth 1 -type f 2>/dev/null | wc -l; }

status=0
printf '%-14s %10s %8s %8s %8s %9s\n' target runs before after cov findings
for t in "${targets[@]}"; do
  bin=$build/bin/${t}_fuzzer
  corpus=$root/tests/fuzz/corpus/$t
  if [ ! -x "$bin" ]; then echo "$t: not built ($bin)" >&2; status=1; continue; fi
  mkdir -p "$corpus"
  work=$build/fuzz-work/$t
  artifacts=$build/fuzz-artifacts/$t
  rm -rf "$work"
  mkdir -p "$work" "$artifacts"
  before=$(count "$corpus")
  touch "$work/start"

  if [ $regression -eq 1 ]; then
    if "$bin" "${common[@]}" -runs=0 -artifact_prefix="$artifacts/" "$corpus" >"$work/log" 2>&1; then
      done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' | tail -1)
      cov=$(grep -o 'cov: [0-9]*' "$work/log" | tail -1 | grep -o '[0-9]*')
      printf '%-14s %10s %8s %8s %8s %9s\n' "$t" "${done_runs:-0}" "$before" "$before" "${cov:-?}" 0
    else
      printf '%-14s %10s %8s %8s %8s %9s\n' "$t" - "$before" "$before" - FAILED
      grep -E 'ERROR|SUMMARY|#[0-9]+ 0x|check failed|Test unit written' "$work/log" | head -20 >&2
      status=1
    fi
    continue
  fi

  per_job=$(( (runs + jobs - 1) / jobs ))
  (cd "$work" && "$bin" "${common[@]}" -runs="$per_job" -jobs="$jobs" -workers="$jobs" \
     -artifact_prefix="$artifacts/" "$corpus" >"$work/main.log" 2>&1)
  total=0
  cov=0
  for log in "$work"/fuzz-*.log; do
    [ -f "$log" ] || continue
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    [ -z "$n" ] && n=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    total=$(( total + ${n:-0} ))
    c=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
    [ -n "$c" ] && [ "$c" -gt "$cov" ] && cov=$c
  done

  # Back to a minimal corpus that covers the same; the regression inputs stay as they are.
  minimal=$work/minimal
  mkdir -p "$minimal"
  if "$bin" "${common[@]}" -merge=1 "$minimal" "$corpus" >"$work/merge.log" 2>&1; then
    find "$corpus" -maxdepth 1 -type f ! -name 'regress-*' -delete
    cp -n "$minimal"/* "$corpus"/ 2>/dev/null
  fi
  after=$(count "$corpus")
  findings=$(find "$artifacts" -maxdepth 1 -type f -newer "$work/start" | wc -l)
  [ "$findings" -gt 0 ] && status=1
  printf '%-14s %10s %8s %8s %8s %9s\n' "$t" "$total" "$before" "$after" "$cov" "$findings"
  find "$artifacts" -maxdepth 1 -type f -newer "$work/start" | sed 's/^/  finding: /'

done
exit $status
