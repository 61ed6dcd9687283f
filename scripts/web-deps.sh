#!/usr/bin/env bash
# Cross-builds the web build's C libraries with Emscripten: SDL2, SDL2_mixer (Ogg Vorbis through its bundled stb_vorbis, and WAV), SDL2_ttf with
# FreeType, SDL2_image (PNG/JPEG through its bundled stb) and SQLite, from Debian's source packages
# at the versions the desktop build uses, as static libraries with their CMake configs in one prefix.
# GLM and nlohmann-json (header-only) are copied in: the Emscripten toolchain looks only inside it.
#
#   scripts/web-deps.sh CACHE_DIR        # e.g. build/web-deps; the web preset's configure runs it
#
# The prefix is CACHE_DIR/KEY/prefix, where KEY hashes the library and Emscripten versions and this
# script; CACHE_DIR/prefix points at the current one. A run whose KEY is built already does nothing,
# so only the first build (or a version change) pays for it. Logs: CACHE_DIR/KEY/logs/.
# Needs the web toolchain and a deb-src entry (scripts/install-deps.sh) and Debian's archive.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cache=${1:?usage: web-deps.sh CACHE_DIR}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
jobs=${TW_JOBS:-$(nproc)}

# Debian's emcc runs the first python3 on PATH and needs Node's system modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
for tool in emcc emcmake emar dpkg-source apt-get tclsh; do
  command -v "$tool" >/dev/null || { echo "web-deps: $tool is missing; run scripts/install-deps.sh" >&2; exit 1; }
done

# Source package of each desktop development package, at the desktop's version.
declare -A desktop=([libsdl2]=libsdl2-dev [libsdl2-mixer]=libsdl2-mixer-dev [libsdl2-ttf]=libsdl2-ttf-dev
                    [freetype]=libfreetype-dev [libsdl2-image]=libsdl2-image-dev [sqlite3]=libsqlite3-dev)
sources=(libsdl2 libsdl2-mixer libsdl2-ttf freetype libsdl2-image sqlite3)
declare -A version
for s in "${sources[@]}"; do
  version[$s]=$(dpkg-query -W -f='${source:Version}' "${desktop[$s]}" 2>/dev/null) ||
    { echo "web-deps: ${desktop[$s]} is not installed; run scripts/install-deps.sh" >&2; exit 1; }
done
emver=$(dpkg-query -W -f='${Version}' emscripten)
probes=$here/cmake/web/sdl2-configure-cache.cmake

key=$({ echo "emscripten $emver"
        for s in "${sources[@]}"; do echo "$s ${version[$s]}"; done
        cat "$0" "$probes"; } | sha256sum | cut -c1-16)
work=$cache/$key
prefix=$work/prefix
if [[ -f $work/done ]]; then
  ln -sfn "$key/prefix" "$cache/prefix"
  echo "web-deps: reusing $work" >&2
  exit 0
fi

echo "web-deps: building the web libraries into $work (a few minutes, once)" >&2
rm -rf "$work"
mkdir -p "$work/src" "$work/build" "$work/logs" "$prefix"
t_all=$SECONDS

# step NAME COMMAND...: runs COMMAND with its output in logs/NAME.log; says how long it took.
step() {
  local name=$1 t0=$SECONDS rc
  shift
  set +e
  ( set -e; "$@" ) >"$work/logs/$name.log" 2>&1
  rc=$?
  set -e
  if (( rc != 0 )); then
    echo "web-deps: $name failed (see $work/logs/$name.log):" >&2
    tail -25 "$work/logs/$name.log" >&2
    exit 1
  fi
  echo "web-deps: $name $((SECONDS - t0)) s" >&2
}

upstream() { local v=${1#*:}; echo "${v%-*}"; }

# The desktop's exact revision when the archive still has it, else the archive's revision of the
# same upstream version (point releases replace old revisions); anything else is refused.
fetch() {
  cd "$work/src"
  for s in "${sources[@]}"; do
    apt-get source --download-only "$s=${version[$s]}" || apt-get source --download-only "$s"
  done
  for d in *.dsc; do dpkg-source -x "$d"; done
  for s in "${sources[@]}"; do
    local dir
    dir=$(ls -d "$s-$(upstream "${version[$s]}")" 2>/dev/null) ||
      { echo "no source folder for $s $(upstream "${version[$s]}"); have:"; ls; return 1; }
    ln -sfn "$dir" "$s.src"
  done
}

common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
configure() { local name=$1; shift; emcmake cmake -S "$work/src/$name.src" -B "$work/build/$name" "${common[@]}" "$@"; }
install_lib() { cmake --build "$work/build/$1" -j"$jobs" && cmake --install "$work/build/$1"; }

sdl2() {
  local pre=()
  # The saved probes hold for exactly these versions; anything else probes afresh (minutes).
  if [[ $emver == 3.1.6~* && $(upstream "${version[libsdl2]}") == 2.26.5+dfsg ]]; then pre=(-C "$probes"); fi
  configure libsdl2 "${pre[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
  grep -E '^(HAVE_|LIBC_|COMPILER_|STDC_HEADERS)[A-Za-z0-9_]*:INTERNAL=' "$work/build/libsdl2/CMakeCache.txt" |
    sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/' >"$work/sdl2-configure-cache.cmake"
  install_lib libsdl2
}
freetype() {
  configure freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  install_lib freetype
}
ttf() {
  configure libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  install_lib libsdl2-ttf
}
mixer() { # Ogg Vorbis (stb_vorbis, bundled: no libvorbis to cross-build) and WAV: the game's sounds
  configure libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  grep -q '^SDL2MIXER_VORBIS:STRING=STB' "$work/build/libsdl2-mixer/CMakeCache.txt"
  install_lib libsdl2-mixer
}
image() { # PNG and JPEG through the bundled stb_image: no libpng, zlib or libjpeg to cross-build
  configure libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  install_lib libsdl2-image
  # Its installed config asks for libjpeg and libpng even with the stb backend.
  local config=$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
  sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' "$config"
  grep -q 'JPG AND NOT SDL2IMAGE_BACKEND_STB' "$config"
}
sqlite() { # Debian ships the full tree: make the one-file amalgamation natively, compile it with emcc
  mkdir -p "$work/build/sqlite3" && cd "$work/build/sqlite3"
  "$work/src/sqlite3.src/configure" --disable-tcl
  make -j"$jobs" sqlite3.c sqlite3.h
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  install -m644 libsqlite3.a "$prefix/lib/"
  install -m644 sqlite3.h sqlite3ext.h "$prefix/include/"
}
headers() {
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/include/glm /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

step sources fetch
step sdl2 sdl2
step freetype freetype
step sdl2-ttf ttf
step sdl2-mixer mixer
step sdl2-image image
step sqlite sqlite
step headers headers
rm -rf "$work/src" "$work/build" # the prefix is all later builds need
touch "$work/done"
ln -sfn "$key/prefix" "$cache/prefix"
# Older keys are builds for versions no longer in use.
for old in "$cache"/*; do
  [[ -d $old && ! -L $old && $old != "$work" ]] && rm -rf "$old"
done
echo "web-deps: done in $((SECONDS - t_all)) s" >&2
