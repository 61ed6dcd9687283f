#!/usr/bin/env bash
# Runs the libFuzzer binaries of the fuzz preset, at most 4 at a time (or TW_FUZZ_JOBS), each as one
# job, until ten million runs or SECONDS have passed (default 600). The committed corpus is read, never written:
# new inputs go to build/fuzz/work/<target>/, findings to build/fuzz/findings/<target>/ and each
# job's log, with its final figures, to build/fuzz/logs/<target>.log.
#
#   cmake --preset fuzz && cmake --build --preset fuzz -j 4
#   fuzz/run-fuzzers.sh [SECONDS] [TARGET...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${TW_FUZZ_BUILD:-$here/../build/fuzz}
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(host_reply host_picture driver_script stored_dates store_open game_script)

# The longest input worth trying, per target.
declare -A max_len=([host_reply]=4096 [host_picture]=65536 [driver_script]=1024 [stored_dates]=64
                    [store_open]=65536 [game_script]=8192)
# Targets that read another target's words.
declare -A dict_of=([game_script]=driver_script)
# The whole game's target keeps its store in a folder under $TMPDIR: a RAM disk keeps its saves quick.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_one() {
  local t=$1 exe=$build/fuzz/fuzz_$1
  [ -x "$exe" ] || { echo "run-fuzzers: $exe is not built (cmake --build --preset fuzz)" >&2; return 1; }
  mkdir -p "$build/work/$t" "$build/findings/$t" "$build/logs/$t"
  # The whole game's target starts from the e2e scripts as well as its own corpus.
  [ "$t" = game_script ] && cp -n "$here"/../tests/e2e/*.script "$build/work/$t/"
  local dict=() d=${dict_of[$t]:-$t}
  [ -f "$here/dict/$d.dict" ] && dict=(-dict="$here/dict/$d.dict")
  (cd "$build/logs/$t" &&
    "$exe" "$build/work/$t" "$here/corpus/$t" "${dict[@]}" -jobs=1 -workers=1 \
      -runs=10000000 -max_total_time="$seconds" -max_len="${max_len[$t]:-4096}" -rss_limit_mb=2048 \
      -timeout=25 -print_final_stats=1 -artifact_prefix="$build/findings/$t/" >/dev/null 2>&1 || true)
  mv -f "$build/logs/$t/fuzz-0.log" "$build/logs/$t.log"
  local stats
  stats=$(grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs)" "$build/logs/$t.log" | tr '\n' ' ')
  local found
  found=$(find "$build/findings/$t" -type f | wc -l)
  echo "$t: $stats findings=$found"
}

running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ $running -ge "${TW_FUZZ_JOBS:-4}" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
