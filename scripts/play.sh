#!/usr/bin/env bash
# Builds the game (release) and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop-only
cmake --preset release >/dev/null
cmake --build --preset release --target tidewake -j "$(nproc)"
exec build/release/app/tidewake "$@"
