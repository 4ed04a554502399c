#!/usr/bin/env bash
# Lays out a sample workspace in the folder given (default build/workspace) and prints its path:
# "Map" with the map pictures and the country file, "Temp", and a sample WSJT.LOG. A sample file
# is placed only where that name is free, so a file of the user (a saved log, a newer cty.dat)
# is never overwritten; remove the folder to get the samples afresh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ws=${1:-"$root/build/workspace"}
mkdir -p "$ws/Map" "$ws/Temp"

# place SOURCE TARGET: copies unless TARGET exists (even as a dangling link).
place() { [ -e "$2" ] || [ -L "$2" ] || cp "$1" "$2"; }

for f in "$root"/resources/Map/*; do place "$f" "$ws/Map/${f##*/}"; done
cty=/usr/share/hamradio-files/cty.dat
if [ -f "$cty" ]; then place "$cty" "$ws/Map/cty.dat"; fi
place "$root/resources/sample/WSJT.LOG" "$ws/WSJT.LOG"
echo "$ws"
