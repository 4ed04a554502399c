#!/usr/bin/env bash
# Renders the map pictures laid over the grid windows: "WWLEU.map" for the sixteen fields
# IM..LP (20 W..60 E, 30 N..70 N) and one "<FIELD>.map" per field. Every picture is drawn at
# 10 pixels per degree of longitude and of latitude (20 x 10 pixels per square, the cell pitch
# of the grids) in a linear projection, north-west corner at the top left, and written as an
# uncompressed 24-bit BMP. The pictures are committed, so only whoever re-renders them needs
# GMT; this script installs it (Debian) when missing.
#
# Usage: tools/make-maps.sh [output folder]   (default: resources/Map)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/resources/Map"}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The pictures are committed, so only this tool needs GMT and its coastline data.
bash "$root/scripts/install-deps.sh" tools

# Calm colours: the pictures are shown at 96/255 opacity over the worked-square marks.
# The test of the pictures (tests/core/MapPictures_test.cpp) knows SEA and LAND.
SEA=207/227/240
LAND=242/236/216
COAST=0.5p,64/64/64
LAKESHORE=0.25p,112/136/160
BORDER=0.25p,144/144/144
DPI=100        # 10 pixels per degree = 1 inch per 10 degrees at this resolution

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"     # classic GMT leaves gmt.history/gmt.conf in the current folder

# Reads a little-endian integer of $3 bytes at offset $2 of file $1.
le() { od -An -t u"$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '; }

# render NAME WEST EAST SOUTH NORTH
render() {
  local name=$1 w=$2 e=$3 s=$4 n=$5
  local px=$(( (e - w) * 10 )) py=$(( (n - s) * 10 ))
  local wi hi
  wi=$(awk -v d=$((e - w)) 'BEGIN { printf "%.4fi", d / 10 }')
  hi=$(awk -v d=$((n - s)) 'BEGIN { printf "%.4fi", d / 10 }')
  # Sea, land and islands down to 20 km2 first; then only lakes of 1000 km2 or more (the
  # many small ones clutter the picture) and the borders over them.
  gmt pscoast -R"$w/$e/$s/$n" -JX"$wi/$hi" -Di -A20/0/1 \
      -S"$SEA" -G"$LAND" -W1/"$COAST" \
      -X0 -Y0 -P --PS_MEDIA="${wi}x${hi}" -K > "$name.ps"
  gmt pscoast -R"$w/$e/$s/$n" -JX"$wi/$hi" -Di -A1000/2/2 \
      -C"$SEA" -W2/"$LAKESHORE" -N1/"$BORDER" -O >> "$name.ps"
  gmt psconvert "$name.ps" -Tb -E"$DPI" -F"$name"
  # Make the size exact (a rounding of the page could add or drop a pixel row or column)
  # and force an uncompressed 24-bit BMP.
  local bw bh
  bw=$(le "$name.bmp" 18 4); bh=$(le "$name.bmp" 22 4)
  if [ "$bw" != "$px" ] || [ "$bh" != "$py" ]; then
    echo "$name: ${bw}x${bh} rendered, fitting to ${px}x${py}" >&2
    /usr/bin/convert "bmp:$name.bmp" -resize "${px}x${py}!" -type TrueColor "bmp3:$name.fix.bmp"
    mv "$name.fix.bmp" "$name.bmp"
  fi
  bw=$(le "$name.bmp" 18 4); bh=$(le "$name.bmp" 22 4)
  local bpp comp
  bpp=$(le "$name.bmp" 28 2); comp=$(le "$name.bmp" 30 4)
  if [ "$(head -c2 "$name.bmp")" != "BM" ] || [ "$bw" != "$px" ] || [ "$bh" != "$py" ] \
     || [ "$bpp" != 24 ] || [ "$comp" != 0 ]; then
    echo "$name: not a ${px}x${py} 24-bit BMP (got ${bw}x${bh}, ${bpp} bpp, compression $comp)" >&2
    exit 1
  fi
  cp "$name.bmp" "$out/$name.map"
  echo "$out/$name.map ${px}x${py}"
}

render WWLEU -20 60 30 70

# Field letters: first A=180 W in steps of 20 degrees of longitude, second A=90 S in steps
# of 10 degrees of latitude.
for f1 in I J K L; do
  for f2 in M N O P; do
    i1=$(( $(printf '%d' "'$f1") - 65 ))
    i2=$(( $(printf '%d' "'$f2") - 65 ))
    west=$(( i1 * 20 - 180 ))
    south=$(( i2 * 10 - 90 ))
    render "$f1$f2" "$west" $((west + 20)) "$south" $((south + 10))
  done
done
