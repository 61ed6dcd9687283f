#!/usr/bin/env bash
# scripts/deb-src-entry.sh on made-up apt folders: the deb-src entry copies the archives, suites and
# keyrings of this release's `deb` entries, one-line or deb822, and nothing else.
set -euo pipefail
entry=$(cd "$(dirname "$0")/../../scripts" && pwd)/deb-src-entry.sh
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

check() { # name, expected output; the apt folder is $dir/$name
  local got
  got=$("$entry" "$dir/$1" bookworm 2>&1) || got="exit $?: $got"
  if [ "$got" != "$2" ]; then
    printf 'FAIL %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$got"
    failures=$((failures + 1))
  fi
}

# deb822 stanzas behind a mirror; a third-party archive, a disabled file and a deb-src stanza are left out.
mkdir -p "$dir/deb822/sources.list.d"
cat >"$dir/deb822/sources.list.d/debian.sources" <<'S'
Types: deb
# a snapshot of the archive
URIs: http://mirror.example/debian/
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://mirror.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://elsewhere.example/debian
Suites: bookworm
Components: main
S
printf 'Types: deb\nURIs: https://vendor.example/apt\nSuites: nodistro\nComponents: main\n' \
  >"$dir/deb822/sources.list.d/vendor.sources"
echo "deb http://disabled.example/debian bookworm main" >"$dir/deb822/sources.list.d/old.list.disabled"
check deb822 "Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://mirror.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"

# One-line entries with options, comments and another release's line.
mkdir -p "$dir/one-line/sources.list.d"
cat >"$dir/one-line/sources.list" <<'S'
# deb http://commented.example/debian bookworm main
deb [arch=amd64 signed-by=/etc/keys/mirror.gpg] http://mirror.example/debian bookworm main
deb http://mirror.example/debian bookworm-updates main
deb-src http://src.example/debian bookworm main
deb http://old.example/debian bullseye main
S
echo "deb http://mirror.example/security bookworm-security main" >"$dir/one-line/sources.list.d/security.list"
check one-line "Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm
Components: main
Signed-By: /etc/keys/mirror.gpg

Types: deb-src
URIs: http://mirror.example/debian
Suites: bookworm-updates
Components: main

Types: deb-src
URIs: http://mirror.example/security
Suites: bookworm-security
Components: main"

# No Debian source for this release: an error that says where it looked.
mkdir -p "$dir/none/sources.list.d"
echo "deb http://old.example/debian bullseye main" >"$dir/none/sources.list"
check none "exit 1: deb-src-entry: no deb entry for Debian bookworm in $dir/none/sources.list or sources.list.d/"
mkdir -p "$dir/empty"
check empty "exit 1: deb-src-entry: no package sources in $dir/empty"

[ "$failures" -eq 0 ] && echo "deb-src-entry: all cases pass"
exit "$failures"
