#!/usr/bin/env bash
# Builds everything with warnings as errors and sanitizers on, and the web player, then runs every
# test: unit, e2e and the browser tests of the web build (label "web").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The web build first: the browser tests play it. Its libraries are cross-built once into
# build/web-deps and reused.
cmake --preset web
cmake --build --preset web -j "$(nproc)"
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"
