#!/usr/bin/env bash
# Lays out a sample workspace in the folder given and prints its path. Existing files of the
# user in it are kept; the sample files are refreshed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ws=${1:-"$root/build/workspace"}
mkdir -p "$ws/Map" "$ws/Temp"
cp -f "$root"/resources/Map/* "$ws/Map/" 2>/dev/null || true
[ -f /usr/share/hamradio-files/cty.dat ] && cp -f /usr/share/hamradio-files/cty.dat "$ws/Map/cty.dat"
cp -f "$root/resources/sample/WSJT.LOG" "$ws/WSJT.LOG"
echo "$ws"
