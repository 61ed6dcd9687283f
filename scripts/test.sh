#!/usr/bin/env bash
# Builds everything with warnings as errors and sanitizers on, then runs every test (unit and e2e).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"
