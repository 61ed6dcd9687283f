#!/usr/bin/env bash
# The bad-input table for what a driver script cannot set up by itself: damaged store files, a data
# folder that is missing, not a folder, read-only or full, command-line values out of range, host
# pictures that cannot be used, and host replies over the size cap (lines too long to keep in a
# script). Malformed host replies, damaged stored values and the clock moved by ten years are plain
# scripts: bad-host-replies, bad-stored-values, bad-clock.
#
#   tests/e2e/bad-input.sh EXE files|folders|options|pictures|replies
#
# Each case prints "## CASE", then what each run of the game printed as run-script.sh shows it
# (stdout, "# exit N", stderr lines), and for the store cases the data folder's files. The whole
# must match bad-input-GROUP.expected; UPDATE=1 rewrites it. The temporary folder reads as $WORK.
#
# Every case must give a clear line in the log or on stderr and let the game go on (or, for a bad
# option, refuse to start with a message); the store cases run the game a second time to show that
# what the first run saved is there. The folder cases need a private mount namespace (unshare -rm):
# a read-only bind mount and a small tmpfs filled up stand for a read-only and a full folder, which
# chmod cannot give to root. Without one that group is skipped (exit 77).
set -uo pipefail
exe=$(realpath "$1")
group=$2
here=$(cd "$(dirname "$0")" && pwd)
expected=$here/bad-input-$group.expected

if [[ $group == folders && -z ${TW_IN_NAMESPACE:-} ]]; then
  if ! unshare -rm true 2>/dev/null; then
    echo "skipped: no private mount namespace (unshare -rm) for a read-only or full folder"
    exit 77
  fi
  exec env TW_IN_NAMESPACE=1 unshare -rm "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out.txt
: >"$out"

# The game's output of one run, as run-script.sh shows it, with the temporary folder as $WORK.
show() { # STDOUT-FILE STDERR-FILE CODE
  {
    cat "$1"
    echo "# exit $3"
    grep -v -E '^(==|    #|SUMMARY)' "$2" | sed 's/^/# stderr: /'
  } | sed "s|$work|\$WORK|g" >>"$out"
}

# Runs the game headless on SCRIPT with the data folder DATA and more options; its output joins $out.
game() { # SCRIPT DATA [OPTIONS...]
  local script=$1 data=$2
  shift 2
  (cd "$work" && timeout 120 "$exe" --headless --script "$script" --data-dir "$data" --lang en "$@" \
     >"$work/run.stdout" 2>"$work/run.stderr")
  show "$work/run.stdout" "$work/run.stderr" $?
}

# The same, with the script fed through a pipe in parts, and an ACTION between two parts: it runs
# once the game has printed the dumps of the parts before, while the game waits for its next line.
game_in_parts() { # DATA PART [ACTION PART]...
  local data=$1
  shift
  rm -f "$work/in"
  mkfifo "$work/in"
  (cd "$work" && timeout 120 "$exe" --headless --script - --data-dir "$data" --lang en \
     <"$work/in" >"$work/run.stdout" 2>"$work/run.stderr") &
  local pid=$! dumps=0 waited
  exec 3>"$work/in"
  while (($#)); do
    cat "$1" >&3
    dumps=$((dumps + $(grep -c '^dump' "$1")))
    shift
    (($#)) || break
    for ((waited = 0; $(wc -l <"$work/run.stdout") < dumps && waited < 1200; waited++)); do sleep 0.1; done
    $1
    shift
  done
  exec 3>&-
  wait "$pid"
  show "$work/run.stdout" "$work/run.stderr" $?
}

files() { echo "# files: $(cd "$1" 2>/dev/null && ls -A | tr '\n' ' ')" >>"$out"; }
case_() { echo "## $1" >>"$out"; }

# --- driver scripts -----------------------------------------------------------------------------

# A returning player's first session: coins, gems and stamina stored, the backup refreshed.
cat >"$work/seed.script" <<'EOF'
store set FirstTestValue int 1
store set TestLevels int 1
store set TestBrawns int 7
store set TestBrawnsTime string 2026/1/1 11:59:00
store set TidewakeTestCoins int 1234
store set TidewakeGems int 5
store save
app background
quit
EOF
# The game goes on: the home screen, free coins for a video (saved at once), a run from the play
# button (a stamina unit spent).
cat >"$work/play.script" <<'EOF'
seconds 4.5
host reply callImgArr none
frames 1
dump log
host video success
click MainPanel/coinsBtn
seconds 0.5
click GetCoinsPanel/freeBtn
seconds 1
click MainPanel/playOneBtn
seconds 2
dump boat
dump store
EOF
# The next launch: what the store holds, and what it said on opening.
cat >"$work/check.script" <<'EOF'
dump store
dump log
EOF
seed() { # DATA: a store as a returning player leaves it
  mkdir -p "$1"
  find "$1" -mindepth 1 -delete
  (cd "$work" && "$exe" --headless --script "$work/seed.script" --data-dir "$1" >/dev/null 2>&1)
}
garbage() { printf 'this is not a database\n%.0s' {1..200} >"$1"; }

# --- the groups -----------------------------------------------------------------------------------

files_group() {
  local d=$work/data
  local -a cases=(garbage garbage-no-backup truncated empty missing garbage-wal garbage-shm folder device
                  backup-too)
  for c in "${cases[@]}"; do
    seed "$d"
    case $c in
      garbage) garbage "$d/prefs.sqlite" ;;
      garbage-no-backup) garbage "$d/prefs.sqlite"; rm "$d/prefs.sqlite.bak" ;;
      truncated) truncate -s $(($(stat -c %s "$d/prefs.sqlite") / 2)) "$d/prefs.sqlite" ;;
      empty) : >"$d/prefs.sqlite" ;;
      missing) rm "$d/prefs.sqlite" ;;
      garbage-wal) garbage "$d/prefs.sqlite-wal" ;;
      garbage-shm) garbage "$d/prefs.sqlite-shm" ;;
      folder) rm "$d/prefs.sqlite"; mkdir "$d/prefs.sqlite" ;;
      device) rm "$d/prefs.sqlite"; ln -s /dev/zero "$d/prefs.sqlite" ;;
      backup-too) garbage "$d/prefs.sqlite"; garbage "$d/prefs.sqlite.bak" ;;
    esac
    case_ "store file: $c"
    files "$d"
    game "$work/play.script" "$d"
    game "$work/check.script" "$d"
    files "$d"
  done

  case_ "data folder missing (it is made)"
  game "$work/play.script" "$work/not/yet/there"
  game "$work/check.script" "$work/not/yet/there"
  case_ "data folder is a file (values in memory only)"
  : >"$work/a-file"
  game "$work/play.script" "$work/a-file"
  case_ "data folder is a device (values in memory only)"
  game "$work/check.script" /dev/null
}

folders_group() {
  local d=$work/data
  mkdir -p "$d"
  readonly_on() { mount --bind "$d" "$d" && mount -o remount,ro,bind "$d" "$d"; }
  readonly_off() { umount "$d"; }
  # Fills the tmpfs at $d, leaving no room for the store to grow.
  fill() { dd if=/dev/zero of="$d/filler" bs=4k 2>/dev/null; sync; }
  unfill() { rm -f "$d/filler"; }

  case_ "read-only from the start, with a store"
  seed "$d"
  readonly_on
  game "$work/play.script" "$d"
  readonly_off
  game "$work/check.script" "$d"

  case_ "read-only from the start, empty (values in memory only)"
  find "$d" -mindepth 1 -delete
  readonly_on
  game "$work/play.script" "$d"
  readonly_off
  files "$d"

  case_ "full from the start"
  mount -t tmpfs -o size=256k tmpfs "$d"
  seed "$d"
  fill
  game "$work/play.script" "$d"
  unfill
  game "$work/check.script" "$d"
  files "$d"
  umount "$d"

  # The disk fills up after the first video's coins were saved; the second video's coins wait in
  # memory until there is room again, and the next save (a stamina grant) stores them all. (A
  # folder turned read-only during a session is the same to the store, but a read-only remount
  # cannot be had here while the game holds its files open.)
  cat >"$work/part1.script" <<'EOF'
seconds 4.5
host reply callImgArr none
host video success
click MainPanel/coinsBtn
seconds 0.5
click GetCoinsPanel/freeBtn
seconds 1
dump store
EOF
  cat >"$work/part2.script" <<'EOF'
click MainPanel/coinsBtn
seconds 0.5
click GetCoinsPanel/freeBtn
seconds 1
dump log
EOF
  cat >"$work/part3.script" <<'EOF'
click MainPanel/brawnBtn
seconds 0.5
click BrawnPanel/freeBtn
seconds 1
dump log
dump store
EOF
  case_ "full during a session, then room again"
  mount -t tmpfs -o size=256k tmpfs "$d"
  seed "$d"
  game_in_parts "$d" "$work/part1.script" fill "$work/part2.script" unfill "$work/part3.script"
  game "$work/check.script" "$d"
  files "$d"
  umount "$d"
}

options_group() {
  printf 'seconds 1\ndump scene\n' >"$work/short.script"
  printf 'seconds 4.5\ndump log\ndump panels\n' >"$work/home.script"
  local -a refused=("--size 0x0" "--size 99999x99999" "--size 540" "--size -540x960" "--size 540x960x2"
                    "--seed abc" "--seed -1" "--seed 99999999999999999999999" "--lang xx" "--platform ios"
                    "--host phone" "--data-dir" "--frobnicate")
  for o in "${refused[@]}"; do
    case_ "refused: $o"
    # shellcheck disable=SC2086 # the option's words
    game "$work/short.script" "$work/data" $o
  done
  # Each refusal is followed by the usage text: once is enough here.
  sed -i -E '/^# stderr: (usage: |      |--headless without)/d' "$out"
  for o in "--size 64x64" "--size 8192x8192" "--seed 18446744073709551615"; do
    case_ "accepted: $o"
    # shellcheck disable=SC2086
    game "$work/short.script" "$work/data" $o
  done

  case_ "script: a device that never ends its line"
  game /dev/zero "$work/data"
  case_ "script: a folder"
  game "$work" "$work/data"
  case_ "script: missing"
  game "$work/no-such.script" "$work/data"

  head -c 100000 /dev/zero | tr '\0' ' ' >"$work/huge.json"
  echo '{}' >>"$work/huge.json"
  echo '{"showExit":' >"$work/cut.json"
  printf '%.0s[' {1..100} >"$work/deep.json"
  mkdir -p "$work/folder.json"
  for f in huge.json cut.json deep.json folder.json /dev/zero; do
    [[ $f == /* ]] || f=$work/$f
    case_ "channel file: ${f#"$work"/}"
    game "$work/home.script" "$work/data" --host desktop --channel "$f"
  done
}

pictures_group() {
  printf 'seconds 4.5\ndump log\ndump panels\nclick MainPanel/playOneBtn\nseconds 2\ndump boat\n' >"$work/pic.script"
  local p=$work/pictures
  local png_head='\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52'
  local idat_end='\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\xd0\x58\x70\xe7\x3f\x00\x05\x3c\x02\xa4\x2d\x7f\xf5\x44\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82'
  local -a cases=(good declares-100000x100000 declares-4096x16 lies-about-its-size cut-short over-8-MiB
                  not-a-picture a-device a-folder)
  for c in "${cases[@]}"; do
    rm -rf "$p"
    mkdir -p "$p"
    case $c in
      good) printf '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x08\x08\x06\x00\x00\x00\xc4\x0f\xbe\x8b\x00\x00\x00\x13\x49\x44\x41\x54\x78\xda\x63\xd0\x58\x70\xe7\x3f\x3e\xcc\x30\x32\x14\x00\x00\xb0\xf2\xa8\xc1\x3a\xa3\xd4\xd6\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82' >"$p/3.png" ;;
      declares-100000x100000) printf "$png_head"'\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00\x00\x00\xa8\x52\x0b\xc8'"$idat_end" >"$p/3.png" ;;
      declares-4096x16) printf "$png_head"'\x00\x00\x10\x00\x00\x00\x00\x10\x08\x06\x00\x00\x00\x96\xab\xba\x42'"$idat_end" >"$p/3.png" ;;
      lies-about-its-size) printf "$png_head"'\x00\x00\x00\x40\x00\x00\x00\x40\x08\x06\x00\x00\x00\xaa\x69\x71\xde\x00\x00\x00\x12\x49\x44\x41\x54\x78\xda\x63\xd0\x58\x70\xe7\x3f\x32\x66\x20\x5d\x00\x00\x84\xe7\x2a\x31\x20\xa1\xb0\x7e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82' >"$p/3.png" ;;
      cut-short) printf "$png_head"'\x00\x00\x00\x08\x00\x00\x00\x08\x08\x06\x00\x00\x00\xc4\x0f\xbe\x8b\x00\x00\x00\x13\x49\x44\x41\x54\x78\xda\x63' >"$p/3.png" ;;
      over-8-MiB) { printf "$png_head"; head -c $((9 << 20)) /dev/zero; } >"$p/3.png" ;;
      not-a-picture) printf '\xff\xd8\xff\xe0 this is no JPEG' >"$p/3.jpg" ;;
      a-device) ln -s /dev/zero "$p/3.png" ;;
      a-folder) mkdir "$p/3.png" ;;
    esac
    case_ "home screen picture: $c"
    game "$work/pic.script" "$work/data" --host desktop --pictures "$p"
  done
  case_ "pictures folder: missing"
  game "$work/pic.script" "$work/data" --host desktop --pictures "$work/no-such-folder"
}

replies_group() {
  local big
  big=$(head -c 70000 /dev/zero | tr '\0' ' ')
  {
    printf 'seconds 4.5\nhost reply callImgArr none\nframes 1\ndump log\nhost video hold\n'
    printf 'click MainPanel/coinsBtn\nseconds 0.5\nclick GetCoinsPanel/freeBtn\n'
    printf 'host reply callChannel {"showExit":false%s}\n' "$big"
    printf 'host reply callMsg success%s\n' "$big"
    printf 'host reply operate Random props%s\n' "$big"
    printf 'frames 1\ndump log\nhost reply callMsg success\nseconds 1\ndump store\n'
  } >"$work/replies.script"
  case_ "host replies over the 64 KiB cap, then a real answer"
  game "$work/replies.script" "$work/data"
}

case $group in
  files) files_group ;;
  folders) folders_group ;;
  options) options_group ;;
  pictures) pictures_group ;;
  replies) replies_group ;;
  *) echo "bad-input.sh: unknown group '$group'" >&2; exit 2 ;;
esac

if [[ ${UPDATE:-0} == 1 ]]; then
  cp "$out" "$expected"
  echo "updated $expected"
  exit 0
fi
if [[ ! -f $expected ]]; then
  echo "FAIL: $expected is missing; this run printed:" >&2
  cat "$out" >&2
  exit 1
fi
if ! diff -u "$expected" "$out"; then
  echo "FAIL: the $group cases printed something else than $expected" >&2
  exit 1
fi
