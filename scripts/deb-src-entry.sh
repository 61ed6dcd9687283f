#!/usr/bin/env bash
# Prints the deb-src entries (deb822) that mirrors the machine's own Debian package sources: the
# URIs, suites and keyring of every `deb` entry for this release, from one-line `deb` lines in
# sources.list and sources.list.d/*.list, and from `Types: deb` stanzas in sources.list.d/*.sources.
# A mirror or a snapshot configured there is used as it stands. Exits 1 when there is none.
#
#   scripts/deb-src-entry.sh [APT_DIR [CODENAME]]   # default: /etc/apt and this machine's release
set -euo pipefail

apt_dir=${1:-/etc/apt}
codename=${2:-$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")}

files=()
[ -f "$apt_dir/sources.list" ] && files+=("$apt_dir/sources.list")
for f in "$apt_dir"/sources.list.d/*.list "$apt_dir"/sources.list.d/*.sources; do
  [ -f "$f" ] && files+=("$f")
done
[ ${#files[@]} -gt 0 ] || { echo "deb-src-entry: no package sources in $apt_dir" >&2; exit 1; }

# One "URI SUITE KEYRING" line per Debian binary source of this release (KEYRING "-" when none).
entries=$(awk -v release="$codename" '
  function ours(suite) { return suite == release || index(suite, release "-") == 1 }
  function flush(   i, n, m, u, s, uris, suites) {
    if (deb && stanza_uris != "" && stanza_suites != "") {
      n = split(stanza_uris, uris, " ")
      m = split(stanza_suites, suites, " ")
      for (u = 1; u <= n; u++) for (s = 1; s <= m; s++) if (ours(suites[s])) print uris[u], suites[s], (key == "" ? "-" : key)
    }
    deb = 0; stanza_uris = ""; stanza_suites = ""; key = ""
  }
  FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
  deb822 {
    if ($0 ~ /^[ \t]*$/) { flush(); next }
    if ($0 ~ /^#/) next
    field = tolower($1)
    if (field == "types:") { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
    else if (field == "uris:") { stanza_uris = ""; for (i = 2; i <= NF; i++) stanza_uris = stanza_uris " " $i }
    else if (field == "suites:") { stanza_suites = ""; for (i = 2; i <= NF; i++) stanza_suites = stanza_suites " " $i }
    else if (field == "signed-by:" && NF == 2) key = $2
    next
  }
  $1 == "deb" {
    i = 2; k = "-"
    if ($i ~ /^\[/) {
      for (; i <= NF; i++) {
        opt = $i; gsub(/[\[\]]/, "", opt)
        if (opt ~ /^signed-by=/) { k = substr(opt, 11) }
        if ($i ~ /\]$/) { i++; break }
      }
    }
    if (ours($(i + 1))) print $i, $(i + 1), k
  }
  END { flush() }
' "${files[@]}" | sed 's:/*\( [^ ]* [^ ]*\)$:\1:' | awk '!seen[$0]++')

[ -n "$entries" ] || {
  echo "deb-src-entry: no deb entry for Debian $codename in $apt_dir/sources.list or sources.list.d/" >&2
  exit 1
}

# One stanza per archive (a URI and its keyring), with that archive's suites.
while read -r uri key; do
  suites=$(awk -v u="$uri" -v k="$key" '$1 == u && $3 == k { printf "%s%s", (n++ ? " " : ""), $2 }' <<<"$entries")
  [ "${printed:-0}" -eq 1 ] && echo
  printf '%s\n' "Types: deb-src" "URIs: $uri" "Suites: $suites" "Components: main"
  [ "$key" = "-" ] || echo "Signed-By: $key"
  printed=1
done < <(awk '!seen[$1 " " $3]++ { print $1, $3 }' <<<"$entries")
