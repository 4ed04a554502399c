#!/usr/bin/env bash
# Starts the built program under Xvfb on the sample workspace and writes a PNG of the screen.
# Usage: scripts/screenshot.sh [out.png] [seconds to wait]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build/screenshot.png"}
wait=${2:-3}
bash "$root/scripts/install-deps.sh" base screenshots
[ -x "$root/build/Sorvik" ] || bash "$root/scripts/build.sh"
ws=$(bash "$root/scripts/make-workspace.sh" "$root/build/workspace")
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1
(cd "$ws" && DISPLAY=$display QT_QPA_PLATFORM=xcb exec "$root/build/Sorvik") >/dev/null 2>&1 &
app=$!
sleep "$wait"
DISPLAY=$display import -window root "$out"
echo "$out"
