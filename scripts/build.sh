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
  if [ -z "${CCACHE_INODECACHE:-}" ] && ! ccache -p 2>/dev/null | grep -q '^(.*config) inode_cache'; then
    export CCACHE_INODECACHE=1
  fi
  # The three lanes (normal, sanitizer, fuzz) together hold more objects than
  # ccache's default 5 GB: at that size each lane's build pushed out another
  # lane's objects, and the next run compiled them all again from cold. Room
  # for all of them, unless the machine's own setting says otherwise.
  if [ -z "${CCACHE_MAXSIZE:-}" ] && ! ccache -p 2>/dev/null | grep -q '^(.*config) max_size'; then
    export CCACHE_MAXSIZE=20G
  fi
fi
cmake -S "$root" -B "$dir" "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
