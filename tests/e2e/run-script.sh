#!/usr/bin/env bash
# Runs one driver script headless in a fresh data folder and compares what it printed with
# NAME.expected: stdout, then "# exit N", then stderr lines as "# stderr: ...".
# The script's first line may give options: "#! --lang en --seed 3". "#! twice" also runs it a
# second time and requires the same output. A line "#-- relaunch" ends one process and starts the
# next on the same data folder, with the same options (a restart after a quit or a kill); each
# process's output is followed by its own "# exit N". UPDATE=1 rewrites the expected file.
set -uo pipefail
exe=$(realpath "$1")
script=$(realpath "$2")
expected=${script%.script}.expected
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

opts=()
twice=0
first=$(head -n 1 "$script")
if [[ $first == '#!'* ]]; then
  read -r -a opts <<<"${first#\#!}"
  for i in "${!opts[@]}"; do
    if [[ ${opts[$i]} == twice ]]; then twice=1; unset 'opts[i]'; fi
  done
fi

# The script's processes: part1.script, part2.script, ... split at the "#-- relaunch" lines.
awk -v dir="$work" 'BEGIN { n = 1; f = dir "/part1.script"; printf "" > f }
  /^#-- relaunch[[:space:]]*$/ { n++; f = dir "/part" n ".script"; printf "" > f; next }
  { print > f }' "$script"
parts=$(ls "$work"/part*.script | wc -l)

run() {
  local out=$1
  mkdir -p "$work/data-$out"
  : >"$work/$out.txt"
  for ((p = 1; p <= parts; p++)); do
    # (The shell's own "Killed" notice after an `app kill` goes to /dev/null.)
    (cd "$work" && "$exe" --headless --script "$work/part$p.script" --data-dir "$work/data-$out" "${opts[@]}" \
       >"$work/$out.stdout" 2>"$work/$out.stderr") 2>/dev/null
    local code=$?
    {
      cat "$work/$out.stdout"
      echo "# exit $code"
      grep -v -E '^(==|    #|SUMMARY)' "$work/$out.stderr" | sed 's/^/# stderr: /'
    } >>"$work/$out.txt"
  done
}

run a
if [[ $twice == 1 ]]; then
  run b
  if ! diff -u "$work/a.txt" "$work/b.txt"; then
    echo "FAIL: two runs of $script printed different output" >&2
    exit 1
  fi
fi

if [[ ${UPDATE:-0} == 1 ]]; then
  cp "$work/a.txt" "$expected"
  echo "updated $expected"
  exit 0
fi
if [[ ! -f $expected ]]; then
  echo "FAIL: $expected is missing; this run printed:" >&2
  cat "$work/a.txt" >&2
  exit 1
fi
if ! diff -u "$expected" "$work/a.txt"; then
  echo "FAIL: $script printed something else than $expected" >&2
  exit 1
fi
