#!/usr/bin/env bash
# Builds the web player and serves it on this machine: open the address it prints in a browser
# (PORT=N picks the port, 8080 by default). Options go in the address: tidewake.html?lang=zh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
exec python3 scripts/web-serve.py build/web/app --port "${PORT:-8080}"
