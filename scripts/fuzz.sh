#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*_fuzz.cpp; clang with the address and undefined-behaviour
# sanitizers) into build-fuzz/ and runs each for the seconds given (default 10; 0 only builds).
# The inputs found are kept in build-fuzz/corpus/<target>, which starts from the sample log.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
out=$root/build-fuzz
bash "$root/scripts/install-deps.sh" base fuzz
bash "$root/scripts/build.sh" -B "$out" -DSORVIK_BUILD_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
[ "$seconds" -gt 0 ] || exit 0

for src in "$root"/fuzz/*_fuzz.cpp; do
  [ -f "$src" ] || continue
  name=$(basename "$src" .cpp)
  corpus=$out/corpus/$name
  mkdir -p "$corpus"
  [ -n "$(ls -A "$corpus")" ] || cp "$root/resources/sample/WSJT.LOG" "$corpus/"
  log=$out/$name.log
  # A fault stops the run and leaves its input as crash-*/leak-*/timeout-* in build-fuzz/.
  if ! (cd "$out" && "$out/fuzz/$name" -max_total_time="$seconds" -timeout=5 "$corpus" >"$log" 2>&1); then
    tail -n 40 "$log" >&2
    echo "fuzz.sh: $name found a fault (whole output: $log)" >&2
    exit 1
  fi
  echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1), no fault"
done
