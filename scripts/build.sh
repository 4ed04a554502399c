#!/usr/bin/env bash
# Configures and builds with Ninja into build/ (or the folder given with -B).
#   scripts/build.sh [-B folder] [-DNAME=VALUE...]
# Each run builds with the options of its own command line, nothing sticks from an earlier run:
# the project's options (SORVIK_*) and the build type (RelWithDebInfo) take their defaults unless
# given, and when any other setting (a compiler, flags) differs from the last run's, the folder
# is configured afresh. So is a folder made with another generator or from another source tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
dir=$root/build
args=()
while [ $# -gt 0 ]; do
  case $1 in
    -B) dir=$2; shift 2 ;;
    -B*) dir=${1#-B}; shift ;;
    -D) args+=("-D$2"); shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
case $dir in /*) ;; *) dir=$PWD/$dir ;; esac

# The defaults first; a -D given later on the cmake command line wins.
settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
while read -r name value; do
  settings+=("-D$name=$value")
done < <(sed -nE 's/^[[:space:]]*option\((SORVIK_[A-Z0-9_]+)[[:space:]]+"[^"]*"[[:space:]]+(ON|OFF)\).*/\1 \2/p' \
           "$root/CMakeLists.txt")
others=()
for a in "${args[@]}"; do
  case $a in
    -DCMAKE_BUILD_TYPE[:=]*|-DSORVIK_*) ;;
    *) others+=("$a") ;;
  esac
done
settings+=("${args[@]}")

cache=$dir/CMakeCache.txt
record=$dir/.build-settings
if [ -f "$cache" ]; then
  generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
  source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  why=""
  if [ "$generator" != Ninja ]; then
    why="it was made with the \"$generator\" generator"
  elif [ "$source" != "$root" ]; then
    why="it was made from $source"
  elif [ ! -f "$record" ] || [ "$(cat "$record")" != "$(printf '%s\n' "${others[@]}")" ]; then
    why="the settings other than SORVIK_* and CMAKE_BUILD_TYPE differ from the last run's"
  fi
  if [ -n "$why" ]; then
    echo "build.sh: configuring $dir afresh: $why" >&2
    rm -rf "$cache" "$dir/CMakeFiles"
  fi
fi
mkdir -p "$dir"
printf '%s\n' "${others[@]}" > "$record"
cmake -S "$root" -B "$dir" -G Ninja "${settings[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
