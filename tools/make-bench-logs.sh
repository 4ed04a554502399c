#!/usr/bin/env bash
# Writes benchmark logs shaped like WSJT's (12 fields, CR LF, about 54 bytes a line, 144 MHz on
# about 1 row in 9), one per size: wsjt-<size>.log. The same size always gives the same bytes.
#
# Usage: tools/make-bench-logs.sh [folder] [size ...]   (default: build/bench-logs 1M; e.g. 10M)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build/bench-logs"}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1M)

maker="$root/build/bench/make_wsjt_log"
if [ ! -x "$maker" ]; then
  bash "$root/scripts/build.sh" -DSORVIK_BUILD_BENCH=ON
fi
cmake --build "$root/build" --target make_wsjt_log >/dev/null

mkdir -p "$out"
for size in "${sizes[@]}"; do
  "$maker" "$size" "$out/wsjt-$size.log"
done
