#!/usr/bin/env bash
# Builds the program and starts it on a ready sample workspace (build/workspace): a folder
# with "Map" (map pictures, the country file), "Temp" and a sample WSJT.LOG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
ws=$(bash "$root/scripts/make-workspace.sh" "$root/build/workspace")
cd "$ws"
exec "$root/build/Sorvik" "$@"
