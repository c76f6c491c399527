#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

dir="$root/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-asan"
  # -O1 with frame pointers, as the sanitizers' own guidance recommends: the
  # checks stay the same, and the suite runs much faster than unoptimised.
  # Debug keeps assertions on.
  # Built with clang, as the fuzz targets are: g++ guards the undefined
  # behaviour checker's own data (one record a checked line) as if it were the
  # program's, some 80 MB in the largest test program, and every test then
  # registers those guards at its start and scans them for pointers at its
  # end. With clang the same checks run, and a page test takes about a quarter
  # less time.
  options=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DSW_SANITIZE=ON
    -DSW_BUILD_BENCH=OFF)
  # Every allocation records its call stack and every free waits in a
  # quarantine: ten frames still name where a block came from, and 32 MB of
  # quarantine still catches a use soon after a free. Together they take about
  # a sixth off the lane's time, fewer page faults above all.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:malloc_context_size=10:quarantine_size_mb=32
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
bash "$root/scripts/build.sh" "$dir" "${options[@]}"
export QT_QPA_PLATFORM=offscreen
# Every test is a program of its own that builds its window afresh, and a
# good part of its time is the kernel handing out the heap page by page;
# heap in huge pages, where the machine offers them, takes about a tenth off
# the suite. It changes no result (the sanitizers bring their own heap).
export GLIBC_TUNABLES=${GLIBC_TUNABLES:-glibc.malloc.hugetlb=1}
# Tests save results, report pictures and PDFs into temporary folders, and
# every save is synced to disk: on the disk those waits were about a fifth of
# a diagnostics test's time. The folders go in memory where the machine offers
# it, unless the caller chose a folder of its own, and are removed when the
# tests end. The folder's name is kept short: a compare report prints each
# file's whole path, and a path much longer than one under /tmp breaks across
# lines on the page, where the compare rows read it back as text.
made=()
trap 'rm -rf "${made[@]}"' EXIT
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/XXXXXX)
  export TMPDIR
  made+=("$TMPDIR")
fi
# A row's own start was most of a short row's time: in the normal lane each
# test program starts once as a server of its rows, which CTest's launcher
# has it fork from that start (tests/support/RowServer.h). The servers listen
# in a folder of this run, and end once it is removed.
if [ "${1:-}" != "--sanitize" ] && [ -z "${SW_ROW_SERVERS:-}" ]; then
  SW_ROW_SERVERS=$(mktemp -d "${TMPDIR:-/tmp}/rows.XXXXXX")
  export SW_ROW_SERVERS
  made+=("$SW_ROW_SERVERS")
fi
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 600
