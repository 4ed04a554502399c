#!/usr/bin/env bash
# Checks that every map picture lies over its grid's cells whatever frame the windows get: runs
# the built program under Xvfb without a window manager and under openbox, opens the Europe
# map and four field maps through the menus, and measures from screenshots where each
# picture's top-left pixel lies from its grid's cell (0, 0). The offscreen tests (gui_Maps_test)
# check the same figures.
# Usage: scripts/map-offsets.sh [nowm|openbox]...   (default: both; exit 1 when a map is off)
# Keeps the screenshots in build/map-offsets/ when MAP_OFFSETS_KEEP=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" base desktop
[ -x "$root/build/Sorvik" ] || bash "$root/scripts/build.sh"
envs=("$@")
[ ${#envs[@]} -gt 0 ] || envs=(nowm openbox)

work=$(mktemp -d /tmp/sorvik-offsets-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ "${MAP_OFFSETS_KEEP:-0}" = 1 ]; then
    mkdir -p "$root/build/map-offsets" && cp "$work"/*.png "$root/build/map-offsets/" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# One plain colour per picture, so that pictures lying over each other are told apart.
#   name  field  colour     expected picture - cell (0, 0) (the table of gui_Maps_test less
#                           the grid's 1 px border)
maps=(
  "Europe EU   #ff0000 -1 0"
  "JM     JM   #0000ff -1 0"
  "JN     JN   #ff00ff -5 -1"
  "JO     JO   #00ff00 -1 -1"
  "JP     JP   #00ffff 1 1"
)

mkdir -p "$work/ws/Map" "$work/ws/Temp"
for m in "${maps[@]}"; do
  read -r name field colour _ <<<"$m"
  if [ "$field" = EU ]; then file=WWLEU.map size=798x404; else file=$field.map size=204x103; fi
  /usr/bin/convert -size "$size" "xc:$colour" "BMP3:$work/ws/Map/$file"
done

# client X Y of a window named by a pattern: the top-left of its client area on the screen
client_of() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -1)
  [ -n "$id" ] || { echo "no window \"$1\"" >&2; return 1; }
  xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
click_at() { xdotool mousemove "$1" "$2" click 1; sleep 0.2; }
shot() {
  import -window root -depth 8 "ppm:$work/$1.ppm"
  [ "${MAP_OFFSETS_KEEP:-0}" = 1 ] && /usr/bin/convert "$work/$1.ppm" "$work/$1.png"
  return 0
}

# overlay_near X Y: the id of a window of a picture's size within 30 px of X Y
overlay_near() {
  xwininfo -root -tree | awk -v gx="$1" -v gy="$2" '
    match($0, /(204x103|798x404)\+-?[0-9]+\+-?[0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+)/) {
      n = split(substr($0, RSTART, RLENGTH), f, /[ +]+/)
      x = f[n - 1]; y = f[n]
      if (x - gx <= 30 && gx - x <= 30 && y - gy <= 30 && gy - y <= 30) print $1
    }' | tail -1
}

# find FILE.ppm X0 Y0 W H COLOUR: the top-left "x y" of the pixels of that colour in the box
find_colour() {
  python3 - "$@" <<'EOF'
import sys
path, x0, y0, w, h, colour = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
want = bytes.fromhex(colour.lstrip('#'))
data = open(path, 'rb').read()
fields, pos = [], 0
while len(fields) < 4:  # P6 width height maxval, comments skipped
    while data[pos:pos + 1].isspace(): pos += 1
    if data[pos:pos + 1] == b'#':
        pos = data.index(b'\n', pos) + 1
        continue
    end = pos
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[pos:end]); pos = end
width, height = int(fields[1]), int(fields[2])
pix = data[pos + 1:]
xs, ys = [], []
for y in range(max(y0, 0), min(y0 + h, height)):
    row = pix[(y * width) * 3:(y * width + width) * 3]
    for x in range(max(x0, 0), min(x0 + w, width)):
        if row[x * 3:x * 3 + 3] == want:
            xs.append(x); ys.append(y)
print(f"{min(xs)} {min(ys)}" if xs else "none")
EOF
}

open_chooser() {
  read -r mx my < <(client_of '^ Sorvik$')
  click_at $((mx + 55)) $((my + 10))  # "Window"
  xdotool key Down Return
  sleep 0.5
}

failed=0
for env in "${envs[@]}"; do
  n=70
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  display=:$n
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  if [ "$env" = openbox ]; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
  fi
  (cd "$work/ws" && QT_QPA_PLATFORM=xcb exec "$root/build/Sorvik") >/dev/null 2>&1 &
  app=$!
  pids+=($app)
  client_of '^ Sorvik$' >/dev/null
  sleep 0.5

  for m in "${maps[@]}"; do
    read -r name field colour ex ey <<<"$m"
    open_chooser
    read -r cx cy < <(client_of 'Band - Grid')
    if [ "$field" = EU ]; then
      click_at $((cx + 40)) $((cy + 28))    # "Europe"
      click_at $((cx + 114)) $((cy + 96))   # "View"
      pattern='Grids worked on'
    else
      click_at $((cx + 40)) $((cy + 28))    # "Europe", then "Next": closes no window, empties the box
      click_at $((cx + 170)) $((cy + 28))
      click_at $((cx + 100)) $((cy + 62))
      xdotool type "$field"
      xdotool key Return
      pattern="$field worked locs"
    fi
    read -r gx gy < <(client_of "$pattern")
    # The overlay: a window of the picture's size near the grid. Raised for the picture, then
    # hidden by a plain click on it for the cells beneath. The machine may be busy: poll.
    overlay=""
    for _ in $(seq 20); do overlay=$(overlay_near "$gx" "$gy"); [ -n "$overlay" ] && break; sleep 0.2; done
    id="$env-$name"
    [ -n "$overlay" ] && xdotool windowraise "$overlay"
    picture=none
    for try in $(seq 20); do
      shot "$id-1"
      picture=$(find_colour "$work/$id-1.ppm" $((gx - 30)) $((gy - 30)) 60 60 "$colour")
      [ "$picture" != none ] && break
      # Still behind its grid window (a window manager keeps that in front): the program's
      # own way, a press in the grid, brings it forward.
      [ "$try" = 4 ] && click_at $((gx + 100)) $((gy + 50))
      sleep 0.2
    done
    cell=none
    if [ "$picture" != none ]; then
      read -r px py <<<"$picture"
      click_at $((px + 100)) $((py + 50))
      for _ in $(seq 20); do
        shot "$id-2"
        if [ "$(find_colour "$work/$id-2.ppm" "$px" "$py" 1 1 "$colour")" = none ]; then
          cell=$(find_colour "$work/$id-2.ppm" "$gx" "$gy" 60 40 '#ffffff')
          [ "$cell" != none ] && break
        fi
        sleep 0.2
      done
    fi
    if [ "$picture" = none ] || [ "$cell" = none ]; then
      echo "$env $name: picture ($picture) or cell ($cell) not found"
      failed=1
      continue
    fi
    read -r px py <<<"$picture"
    read -r qx qy <<<"$cell"
    dx=$((px - qx)) dy=$((py - qy))
    verdict=ok
    if [ $((dx - ex)) -gt 1 ] || [ $((ex - dx)) -gt 1 ] || [ $((dy - ey)) -gt 1 ] || [ $((ey - dy)) -gt 1 ]; then
      verdict=OFF
      failed=1
    fi
    printf '%-8s %-7s picture - cell (0,0) = (%d, %d)   offscreen (%d, %d)   %s\n' "$env" "$name" "$dx" "$dy" "$ex" "$ey" "$verdict"
  done
  kill "$app" 2>/dev/null || true
done
exit $failed
