#!/usr/bin/env bash
# Frames that miss 60 Hz in a window: the game with --autopilot for SECONDS of frames at each SIZE
# (Xvfb + the software GL renderer unless DISPLAY is given), one pinned core, under the frame shim
# (bench/window/FrameShim.cpp, each frame timed from the top of its loop to the return of its swap).
# Prints, per size, the frames whose work took over 16.7 ms, the median, and the 3D view's scale
# steps from the game's log, and its four longest frames (the scene changes among them).
#
#   bench/frames-over.sh [BUILD_DIR] [SECONDS] [CORE] [SIZE...]
#     defaults: build/release, 60, the last core, 540x960 1080x1920
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}; seconds=${2:-60}; core=${3:-$(($(nproc --all) - 1))}
shift $(($# < 3 ? $# : 3))
sizes=("$@"); [ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x1920)
build=$(cd "$build" && pwd) || exit 2
game=$build/app/tidewake launch=$build/bench/exec_timed shim=$build/bench/libframe_shim.so
for f in "$game" "$launch" "$shim"; do
  [ -e "$f" ] || { echo "frames-over: $f is missing: cmake --build --preset release" >&2; exit 2; }
done
work=$(mktemp -d)
xpid=
cleanup() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 189); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
  Xvfb ":$n" -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
export SDL_AUDIODRIVER=dummy
for size in "${sizes[@]}"; do
  timeout 900 taskset -c "$core" env LD_PRELOAD="$shim" FRAME_SHIM_OUT="$work/$size" FRAME_SHIM_FRAMES=$((seconds * 60)) \
    "$launch" "$game" --autopilot --size "$size" --data-dir "$work/data.$size" >"$work/$size.log" 2>&1
  python3 - "$work/$size" "$size" <<'PY'
import statistics as st, sys
rows = [[int(x) for x in l.split()] for l in open(sys.argv[1]) if len(l.split()) == 4]
ms = [(e - s) / 1e6 for s, _, e, _ in rows]
if not ms: print("%s: no frames" % sys.argv[2]); sys.exit()
over = sum(m > 1000 / 60 for m in ms)
print("%s: %d frames, %d over 16.7 ms (%.1f%%), median %.2f ms, over 33 ms %d"
      % (sys.argv[2], len(ms), over, 100.0 * over / len(ms), st.median(ms), sum(m > 33 for m in ms)))
# The longest frames, by their number and start (s from exec): a scene change, a step of the view.
longest = sorted(range(len(ms)), key=lambda i: -ms[i])[:4]
print("  longest: " + ", ".join("frame %d at %.2f s %.1f ms" % (i, rows[i][0] / 1e9, ms[i]) for i in sorted(longest)))
PY
  grep -E "render: frames" "$work/$size.log" | sed "s/^/  $size: /"
done
