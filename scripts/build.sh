#!/usr/bin/env bash
# build.sh DIR TYPE [cmake options...] - configure once, then build everything.
set -euo pipefail
dir=$1; type=$2; shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
fi
# Progress lines are dropped; warnings and errors stay. The build's own exit
# status is kept aside, since the filter's would hide it.
{ s=0; cmake --build "$dir" -j"$(nproc)" -- --no-print-directory 2>&1 || s=$?; echo "$s" > "$dir/.build-status"; } |
  grep -vE '^(\[ *[0-9]+%\] (Building|Linking|Built)|-- (GLOB mismatch|Configuring done|Generating done|Build files))' || true
exit "$(cat "$dir/.build-status")"
