#!/bin/sh
# Runs the course workload (or with --bare, the bare engine loop) in Godot 3 headless, from a scratch
# copy of this folder (Godot may write beside a project), at a fixed 60 frames a second without
# real-time pacing. --physics godot picks GodotPhysics instead of Bullet, Godot 3's default.
#
#   bench/godot/run.sh [--bare] [--physics bullet|godot]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
scene=course.tscn
engine=DEFAULT
while [ $# -gt 0 ]; do
  case "$1" in
    --bare) scene=bare.tscn ;;
    --physics) shift; case "${1:-}" in bullet) engine=DEFAULT ;; godot) engine=GodotPhysics ;;
                        *) echo "run.sh: --physics bullet|godot" >&2; exit 2 ;; esac ;;
    *) echo "usage: run.sh [--bare] [--physics bullet|godot]" >&2; exit 2 ;;
  esac
  shift
done
godot=$(command -v godot3-server || true)
if [ -z "$godot" ]; then echo "run.sh: godot3-server is not installed" >&2; exit 3; fi
work=$(mktemp -d "${TMPDIR:-/tmp}/tw-godot-course-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$here"/project.godot "$here"/*.gd "$here"/*.tscn "$work"/
printf '[physics]\n\n3d/physics_engine="%s"\n' "$engine" > "$work/override.cfg"
cd "$work"
HOME="$work" "$godot" --path "$work" --fixed-fps 60 "$scene"
