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

# The maker needs no Qt and no build folder: compile it on the spot.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
maker=$tmp/make_wsjt_log
c++ -std=c++17 -O2 -I "$root/bench" -o "$maker" "$root/bench/make_wsjt_log.cpp" "$root/bench/support/WsjtLog.cpp"

mkdir -p "$out"
for size in "${sizes[@]}"; do
  "$maker" "$size" "$out/wsjt-$size.log"
done
