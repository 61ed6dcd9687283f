#!/usr/bin/env bash
# The game on a screen against a bare SDL2 + GL window, side by side in one run on one pinned core
# (Xvfb + the software GL renderer unless DISPLAY is given): frames, start-up and peak memory.
#
#   bench/render-ratio.sh [BUILD_DIR] [REPS] [FRAMES] [CORE]
#     BUILD_DIR  a build with tidewake and the bench/window programs (default build/release)
#     REPS       alternating repetitions, figures are their medians (default 3)
#     FRAMES     frames per frame measurement (default 900; the first 300 are warm-up)
#     CORE       the core every process is pinned to (default: the one it was started on under
#                taskset, else the last one)
#   MSAA=N       samples of the bare window (default 0: the one sample the game draws where frames
#                cannot keep 60 Hz with more, as on a software renderer; see engine/render/FrameBudget.h)
#
# Programs run under an LD_PRELOAD shim (bench/window/FrameShim.cpp) that times each frame from the
# top of its loop to the return of its swap, the exec-to-first-present time and VmHWM.
# - run frame: the game with --autopilot (it starts runs from the home screen's play button) in a
#   540x960 window, against bare_window clearing and swapping at the same size, both capped at 60.
# - start-up: exec to the first presented frame, the game against bare_window (median of 5 each).
# - memory: peak resident memory of the frame runs; and of the game with --offscreen under a
#   driver script that starts a run from the play button and steps FRAMES frames.
# Last lines: one per figure, "figure | value | goal | command".
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}; reps=${2:-3}; frames=${3:-900}; core=${4:-}
if [ -z "$core" ]; then
  # Under taskset already (as bench/report runs it): that core. Otherwise the last one.
  if [ "$(nproc)" -lt "$(nproc --all)" ]; then core=$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')
  else core=$(($(nproc --all) - 1)); fi
fi
msaa=${MSAA:-0}
build=$(cd "$build" && pwd) || exit 2
game=$build/app/tidewake bare=$build/bench/bare_window launch=$build/bench/exec_timed shim=$build/bench/libframe_shim.so
for f in "$game" "$bare" "$launch" "$shim"; do
  [ -e "$f" ] || { echo "render-ratio: $f is missing: cmake --build --preset release" >&2; exit 2; }
done
work=$(mktemp -d)
xpid=
cleanup() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 189); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
export SDL_AUDIODRIVER=dummy

# run NAME FRAMES CMD...: one shimmed process on the pinned core; its figures go to $work/NAME.
run() {
  local name=$1 n=$2; shift 2
  timeout 600 taskset -c "$core" env LD_PRELOAD="$shim" FRAME_SHIM_OUT="$work/$name" FRAME_SHIM_FRAMES="$n" \
    "$launch" "$@" >"$work/$name.log" 2>&1 || echo "render-ratio: $name ended with $? (see its log)" >&2
}
cat >"$work/run.script" <<SCRIPT
# From the home screen's play button into a run, then frames of it.
seconds 3
click MainPanel/playOneBtn
frames $frames
quit
SCRIPT

for i in $(seq "$reps"); do
  run "game.frames.$i" "$frames" "$game" --autopilot --data-dir "$work/data.$i"
  run "bare.frames.$i" "$frames" "$bare" "$frames" 60 "$msaa"
  for j in 1 2 3 4 5; do
    run "game.start.$i.$j" 1 "$game" --data-dir "$work/start.$i"
    run "bare.start.$i.$j" 1 "$bare" 1 60 "$msaa"
  done
  run "game.offscreen.$i" 0 "$game" --offscreen --data-dir "$work/off.$i" --script "$work/run.script"
done

python3 - "$work" "$reps" "$frames" "$core" <<'PY'
import os, statistics as st, sys
work, reps, frames, core = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
def read(name):
    p = os.path.join(work, name)
    if not os.path.exists(p): return None
    head, rows = {}, []
    for line in open(p):
        f = line.split()
        if len(f) == 2: head[f[0]] = float(f[1])
        elif len(f) == 4: rows.append([int(x) for x in f])
    head["frames"] = [(e - s) / 1e6 for s, _, e, _ in rows]
    head["cpu"] = [c / 1e6 for _, _, _, c in rows]
    return head
def med(xs): xs = [x for x in xs if x is not None]; return st.median(xs) if xs else None
cpu_ratios, ratios, game_ms, bare_ms, game_mb, bare_mb, off_mb, starts = [], [], [], [], [], [], [], []
for i in range(1, reps + 1):
    g, b = read("game.frames.%d" % i), read("bare.frames.%d" % i)
    if g and b and len(g["frames"]) > 300 and len(b["frames"]) > 60:
        gm, bm = st.median(g["frames"][300:]), st.median(b["frames"][60:])
        gc, bc = st.median(g["cpu"][300:]), st.median(b["cpu"][60:])
        ratios.append(gm / bm); game_ms.append(gm); bare_ms.append(bm); cpu_ratios.append(gc / bc)
        game_mb.append(g["hwm_kb"] / 1024); bare_mb.append(b["hwm_kb"] / 1024)
        print("rep %d: run frame %.2f ms, bare %.2f ms, ratio %.2f (CPU time %.2f / %.2f ms, %.2f); peak %.1f MB, bare %.1f MB"
              % (i, gm, bm, gm / bm, gc, bc, gc / bc, game_mb[-1], bare_mb[-1]))
    else:
        print("rep %d: too few frames" % i)
    gs = [read("game.start.%d.%d" % (i, j)) for j in range(1, 6)]
    bs = [read("bare.start.%d.%d" % (i, j)) for j in range(1, 6)]
    gs = med([x["first_present_ms"] for x in gs if x]); bs = med([x["first_present_ms"] for x in bs if x])
    if gs and bs:
        starts.append((gs, bs)); print("rep %d: first present %.1f ms, bare %.1f ms, ratio %.2f" % (i, gs, bs, gs / bs))
    o = read("game.offscreen.%d" % i)
    if o and "hwm_kb" in o:
        off_mb.append(o["hwm_kb"] / 1024)
        print("rep %d: offscreen run of %d frames: peak %.1f MB, frame median %.2f ms"
              % (i, frames, off_mb[-1], st.median(o["frames"][300:] or o["frames"])))
cmd = "bench/render-ratio.sh BUILD %d %d %s" % (reps, frames, core)
def line(figure, value, goal): print("%s | %s | %s | %s" % (figure, value, goal, cmd))
na = "not measured"
line("rendered run frame, 540x960 window, vs bare clear-and-swap",
     "%.2fx (%.2f / %.2f ms; CPU time %.2fx)" % (med(ratios), med(game_ms), med(bare_ms), med(cpu_ratios))
     if ratios else na, "<= 6x")
if starts:
    r = med([g / b for g, b in starts])
    line("process start to first presented frame, vs bare window",
         "%.2fx (%.1f / %.1f ms)" % (r, med([g for g, _ in starts]), med([b for _, b in starts])), "<= 1.2x")
else: line("process start to first presented frame, vs bare window", na, "<= 1.2x")
line("peak resident memory in a window, over the bare window",
     "+%.1f MB (%.1f / %.1f MB)" % (med(game_mb) - med(bare_mb), med(game_mb), med(bare_mb)) if game_mb else na,
     "<= +25 MB")
line("peak resident memory with --offscreen", "%.1f MB (windowed %.1f MB)" % (med(off_mb), med(game_mb))
     if off_mb and game_mb else na, "<= the windowed figure")
PY
