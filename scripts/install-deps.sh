#!/usr/bin/env bash
# Installs the Debian packages Tidewake needs to build, run and test, the web build's too: the
# Emscripten toolchain, Chromium for the browser tests, and a deb-src entry so that the web build
# can fetch the C libraries' sources (scripts/web-deps.sh). Safe to run again: what is present is
# left alone and nothing is installed twice.
#
#   scripts/install-deps.sh                  # everything (scripts/test.sh, scripts/web.sh)
#   scripts/install-deps.sh --desktop-only   # the desktop game alone (scripts/play.sh)
set -euo pipefail

web=1
case "${1:-}" in
  --desktop-only) web=0 ;;
  "") ;;
  *) echo "usage: install-deps.sh [--desktop-only]" >&2; exit 2 ;;
esac

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libglm-dev
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig libfontconfig-dev fonts-wqy-microhei
  vorbis-tools                # oggenc: the music and effects are encoded at build time
  clang-14 libclang-rt-14-dev # the fuzz preset (fuzz/README.md)
  clang-format-14             # scripts/check-format.sh
  xvfb imagemagick            # the benchmarks' window (bench/render-ratio.sh) and comparing screenshots
)
# The web build: emcc, Debian's source tools (dpkg-source; tclsh makes SQLite's one-file source),
# Chromium and Python for the browser tests and the page server. libfreetype-dev only pins the
# FreeType version the web build cross-builds to the desktop's. fonttools cuts the page's Chinese
# font to the game's texts; brotli compresses the page's files beside gzip.
web_packages=(emscripten dpkg-dev tcl chromium python3 libfreetype-dev fonttools brotli)
if [ "$web" -eq 1 ]; then packages+=("${web_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
need_root() {
  if [ ${#sudo_cmd[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
    echo "install-deps: not root and no sudo; needed: $*" >&2
    exit 1
  fi
}

# `apt-get source` needs a deb-src entry for this release and its source lists. The entry mirrors
# the machine's own Debian sources (scripts/deb-src-entry.sh), so a mirror or snapshot is kept.
update=0
if [ "$web" -eq 1 ]; then
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    entry=$("$(dirname "$0")/deb-src-entry.sh" /etc/apt)
    need_root "a deb-src entry in /etc/apt/sources.list.d/"
    echo "install-deps: adding a deb-src entry for the configured Debian sources (the web build fetches library sources)"
    printf '%s\n' "$entry" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tidewake-deb-src.sources >/dev/null
    update=1
  elif ! compgen -G '/var/lib/apt/lists/*_Sources*' >/dev/null; then
    update=1
  fi
fi

if [ ${#missing[@]} -eq 0 ] && [ "$update" -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages are already installed"
  exit 0
fi

need_root "${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
echo "install-deps: done"
