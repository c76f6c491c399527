#!/usr/bin/env bash
# build.sh <build-dir> [extra cmake options...]: configures and builds the tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so a fresh clone elsewhere reuses the cache.
  export CCACHE_BASEDIR="$root"
  export CCACHE_NOHASHDIR=1
  # ccache_default <variable> <key> <value>: the build's own choice of a
  # setting, unless the caller set the variable or a ccache configuration file
  # of the machine sets the key (ccache names where each setting came from).
  settings=$(ccache -p 2>/dev/null || true)
  ccache_default() {
    if [ -z "${!1:-}" ] && ! grep "^([^)]*) $2 = " <<<"$settings" | grep -qv '^(default)'; then
      export "$1=$3"
    fi
  }
  # The test programs share a precompiled header. ccache serves a source made
  # with one only when told to trust it on the macros it was made with and on
  # the time macros: the header holds only the machine's own headers, ccache
  # keys each source on the header's whole contents, and no source of ours
  # takes the time of its build (a source rule checks that). Added to what
  # the machine's own setting already allows.
  sloppiness=${CCACHE_SLOPPINESS:-$(ccache -k sloppiness 2>/dev/null || true)}
  export CCACHE_SLOPPINESS="${sloppiness:+$sloppiness,}pch_defines,time_macros"
  # Every test source hashes that header (some 180 MB) to find its object; the
  # inode cache hashes each file once while it stays unchanged. On a build
  # served whole from the cache that halves its time, unless the machine's own
  # setting says otherwise.
  ccache_default CCACHE_INODECACHE inode_cache 1
  # The three lanes (normal, sanitizer, fuzz) together hold more objects than
  # ccache's default 5 GB: at that size each lane's build pushed out another
  # lane's objects, and the next run compiled them all again from cold. Room
  # for all of them, unless the machine's own setting says otherwise.
  ccache_default CCACHE_MAXSIZE max_size 20G
fi
cmake -S "$root" -B "$dir" "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
