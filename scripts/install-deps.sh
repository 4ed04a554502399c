#!/usr/bin/env bash
# Installs the Debian packages of the groups named on the command line (Debian, as root or
# through sudo). With no group: "base", what building, testing and running the program need.
#   scripts/install-deps.sh [base] [fuzz] [screenshots] [tools] [all]
# A script that needs more than base asks for its group; a new package goes into the group of
# the script that needs it. Safe to run again: when every package is there, apt is not called.
set -euo pipefail

declare -A GROUPS_=(
  [base]="build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libglib2.0-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core fonts-arkpandora hamradio-files
          btrfs-progs e2fsprogs"
  # (btrfs-progs, e2fsprogs: the save tests make small disks of their own where they may mount)
  # scripts/fuzz.sh: clang with its libFuzzer and sanitizer runtimes (Debian's default clang).
  [fuzz]="clang libclang-rt-dev"
  # scripts/screenshot.sh
  [screenshots]="xvfb xauth x11-apps imagemagick"
  # scripts/map-offsets.sh: the program under Xvfb, with and without a window manager
  [desktop]="xvfb x11-utils x11-apps imagemagick openbox xdotool python3"
  # tools/: the map pictures (GMT) and the about picture (python3)
  [tools]="gmt gmt-gshhg-low ghostscript imagemagick python3"
)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(base)
packages=()
for g in "${groups[@]}"; do
  if [ "$g" = all ]; then
    for a in "${!GROUPS_[@]}"; do packages+=(${GROUPS_[$a]}); done
  elif [ -n "${GROUPS_[$g]+x}" ]; then
    packages+=(${GROUPS_[$g]})
  else
    echo "$0: no package group \"$g\" (groups: $(printf '%s\n' "${!GROUPS_[@]}" | sort | xargs), all)" >&2
    exit 2
  fi
done

wanted=$(printf '%s\n' "${packages[@]}" | sort -u)
installed=$(dpkg-query -W -f='${Package} ${Status}\n' $wanted 2>/dev/null |
            awk '$NF == "installed" { print $1 }' | sort -u || true)
missing=($(comm -23 <(echo "$wanted") <(echo "$installed")))
[ ${#missing[@]} -gt 0 ] || exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "$0: these packages are missing: ${missing[*]}" >&2
    echo "Not root and no sudo here: install them as root, then run this again:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
# sudo drops the environment, so the setting goes through env.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -q --no-install-recommends "${missing[@]}"
