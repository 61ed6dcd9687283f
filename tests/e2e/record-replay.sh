#!/usr/bin/env bash
# Records a headless session with --record, replays the recording in a fresh data folder with the
# options its first line names, and requires the same final dumps (the boat, the store, the panels).
#   record-replay.sh EXE session|autopilot|killed|write-errors
set -uo pipefail
exe=$(realpath "$1")
case=$2
here=$(dirname "$(realpath "$0")")/record
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() { echo "FAIL: $*" >&2; exit 1; }
last() { grep "^{\"$1\"" "$2" | tail -n 1; }

# record SCRIPT OPTIONS...: runs SCRIPT on the data folder "orig", recording to rec.script.
record() {
  local script=$1
  shift
  ("$exe" --headless --script "$script" --data-dir orig --record rec.script "$@" >orig.out 2>orig.err) 2>/dev/null
  echo $?
}

# Replays rec.script with a dump of the boat and the store after it, in the data folder "replay".
replay() {
  local opts
  read -r -a opts <<<"$(head -n 1 rec.script | sed 's/^#!//')"
  [[ $(head -c 2 rec.script) == '#!' ]] || fail "the recording does not start with its options"
  { cat rec.script; printf 'dump boat\ndump store\ndump panels\nquit\n'; } >replay.script
  "$exe" --headless --script replay.script --data-dir replay "${opts[@]}" >replay.out 2>replay.err ||
    fail "the replay stopped: $(cat replay.err)"
}

same() {
  for what in "$@"; do
    local a b
    a=$(last "$what" orig.out)
    b=$(last "$what" replay.out)
    [[ -n $a ]] || fail "the session printed no $what"
    [[ $a == "$b" ]] || fail "the replay's $what differs:
  session: $a
  replay:  $b"
  done
}

case $case in
session)
  # The session starts from a stored profile: the recording's header must carry it.
  "$exe" --headless --script "$here/prelude.drive" --data-dir orig >/dev/null 2>&1 || fail "prelude"
  mkdir pictures
  printf '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x08\x08\x06\x00\x00\x00\xc4\x0f\xbe\x8b\x00\x00\x00\x13\x49\x44\x41\x54\x78\xda\x63\xd0\x58\x70\xe7\x3f\x3e\xcc\x30\x32\x14\x00\x00\xb0\xf2\xa8\xc1\x3a\xa3\xd4\xd6\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82' >pictures/3.png
  code=$(record "$here/session.drive" --seed 11 --lang en --host desktop --pictures pictures)
  [[ $code == 0 ]] || fail "the session ended with $code: $(cat orig.err)"
  # What the session went through, so the comparison means something.
  [[ $(sed -n 1p orig.out) == *'"state":"ended"'* && $(sed -n 2p orig.out) == *'"state":"running"'* ]] ||
    fail "no crash and revive in the session: $(head -n 2 orig.out)"
  grep -q '^host bytes callImgArr 3 ' rec.script || fail "the host's picture is not in the recording"
  grep -q '^host reply callFail skipped' rec.script || fail "the skipped video is not in the recording"
  grep -q '^host reply callMsg watched' rec.script || fail "the watched video is not in the recording"
  grep -q '^store set TidewakeTestCoins int 40$' rec.script || fail "the stored profile is not in the header"
  grep -q '^clock set 2026-01-02 08:30:15$' rec.script || fail "the clock set is not in the recording"
  grep -q '^tilt 0.300000012 0 -1$' rec.script || fail "the tilt is not in the recording"
  grep -q '^gamepad button up B$' rec.script || fail "the gamepad button is not in the recording"
  replay
  same boat store panels
  ;;
autopilot)
  code=$(record "$here/autopilot.drive" --autopilot --seed 5 --lang en)
  [[ $code == 0 ]] || fail "the session ended with $code: $(cat orig.err)"
  head -n 1 rec.script | grep -q -- '--autopilot' || fail "the header does not name the autopilot"
  grep -q '^host reply callMsg success' rec.script || fail "no revive by video in the session"
  # The pilot's own steering is made again on replay, not recorded twice.
  ! grep -q -E '^key (down|up) (Left|Right)' rec.script || fail "the autopilot's keys were recorded"
  grep -q '^key down A' rec.script || fail "the player's keys were not recorded"
  replay
  same boat store
  ;;
killed)
  code=$(record "$here/killed.drive" --seed 3 --lang en)
  [[ $code == 137 ]] || fail "the session was not killed ($code)"
  [[ $(grep -c '^step ' rec.script) -gt 400 ]] || fail "the recording lost its frames"
  replay
  same boat
  ;;
write-errors)
  # A folder or a place that cannot be written: a clear error at start, exit 2, nothing runs.
  mkdir folder
  for bad in folder missing/rec.script; do
    "$exe" --headless --script /dev/null --data-dir d --record "$bad" >out.txt 2>err.txt
    code=$?
    [[ $code == 2 ]] || fail "--record $bad exited $code"
    grep -q "^tidewake: cannot write the recording '$bad': " err.txt || fail "--record $bad said: $(cat err.txt)"
  done
  # A full disk: one log line, and the game goes on to the end of its script.
  printf 'frames 3\nseconds 2\ndump log\ndump scene\n' >full.drive
  "$exe" --headless --script full.drive --data-dir d --record /dev/full >out.txt 2>err.txt ||
    fail "a full disk stopped the game: $(cat err.txt)"
  [[ $(grep -o 'record: cannot write /dev/full (No space left on device); the recording stops here' out.txt |
    wc -l) == 1 ]] || fail "not one log line for a full disk: $(cat out.txt)"
  grep -q '^{"scene":' out.txt || fail "the game did not go on: $(cat out.txt)"
  ;;
*) fail "unknown case $case" ;;
esac
