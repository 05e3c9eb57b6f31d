#!/usr/bin/env bash
# Fetches and unpacks Debian's source package of PACKAGE into DIR, once (as root).
#   scripts/debian-source.sh PACKAGE DIR
# Prints nothing on success: the caller finds the unpacked tree with a glob
# (DIR/PACKAGE-*/). The source entries are the machine's own binary entries
# (one-line `deb` lines in /etc/apt/sources.list and *.list, deb822 stanzas of
# Types: deb in *.sources) taken as they stand as deb-src, in an apt state of the
# cache's own: the system's apt configuration and lists are left untouched.
set -euo pipefail
package="$1" dest="$2"
cache="${LYR_CACHE:-/var/cache/lyr}"
apt_dir="$cache/apt"

fail() { echo "debian-source.sh: $package: $*" >&2; exit 1; }

if compgen -G "$dest/$package-*/debian" >/dev/null; then exit 0; fi

# A file an earlier version of the project wrote into the system's list folder
# (it named one mirror, which other machines may not reach).
rm -f /etc/apt/sources.list.d/lyr-sources.sources

mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$dest"
list="$apt_dir/sources.list" parts="$apt_dir/parts"
: >"$list"
rm -f "$parts"/*.sources
shopt -s nullglob
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f "$f" ]] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$list"
done
n=0
for f in /etc/apt/sources.list.d/*.sources; do
  # Each stanza whose Types include deb is kept, with its Types set to deb-src.
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       {
         keep = 0; out = ""
         k = split($0, lines, "\n")
         for (i = 1; i <= k; i++) {
           if (lines[i] ~ /^Types:/) {
             if (lines[i] ~ /[[:space:]]deb([[:space:]]|$)/) keep = 1
             lines[i] = "Types: deb-src"
           }
           out = out lines[i] "\n"
         }
         if (keep) printf "%s\n", out
       }' "$f" >"$parts/$((n++))-$(basename "$f")"
done
[[ -s "$list" ]] || compgen -G "$parts/*.sources" >/dev/null ||
  fail "no deb entries in /etc/apt/sources.list or /etc/apt/sources.list.d/ to derive source entries from"

apt_opts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "APT::Get::List-Cleanup=0")
log="$apt_dir/$package.log"
# Entries of other repositories without sources may fail to update; what counts
# is whether the package's source can then be fetched.
apt-get "${apt_opts[@]}" update >"$log" 2>&1 || echo "debian-source.sh: apt-get update reported errors (see $log)" >&2
command -v dpkg-source >/dev/null || fail "dpkg-source is missing (package dpkg-dev)"
(cd "$dest" && apt-get "${apt_opts[@]}" source "$package" >>"$log" 2>&1) ||
  fail "apt-get source failed; last lines of $log:
$(tail -5 "$log")"
compgen -G "$dest/$package-*/debian" >/dev/null || fail "apt-get source left no $dest/$package-*/ tree"
