#!/usr/bin/env bash
# Checks that every tracked C++ file (*.cpp, *.h) is formatted as .clang-format says, with
# clang-format-14 (scripts/install-deps.sh installs it); prints each place that differs and exits 1
# when any does. --fix reformats the files in place instead.
#
#   scripts/check-format.sh          # check (CI)
#   scripts/check-format.sh --fix    # reformat
set -euo pipefail

mode=(--dry-run --Werror)
case "${1:-}" in
  --fix) mode=(-i) ;;
  "") ;;
  *) echo "usage: check-format.sh [--fix]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
format=${CLANG_FORMAT:-clang-format-14}
command -v "$format" >/dev/null || { echo "check-format: $format is not installed (scripts/install-deps.sh)" >&2; exit 2; }
git -C "$root" rev-parse --git-dir >/dev/null 2>&1 || { echo "check-format: $root is not a git checkout" >&2; exit 2; }

# Files in batches, one clang-format per core.
if git -C "$root" ls-files -z -- '*.cpp' '*.h' |
    (cd "$root" && xargs -0 -n 40 -P "$(nproc)" "$format" --style=file "${mode[@]}"); then
  [ "${mode[0]}" = -i ] && echo "check-format: reformatted" || echo "check-format: every file is formatted"
else
  [ "${mode[0]}" = -i ] && exit 1
  echo "check-format: the places above differ from .clang-format (scripts/check-format.sh --fix)" >&2
  exit 1
fi
