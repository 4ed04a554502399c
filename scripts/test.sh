#!/usr/bin/env bash
# Installs what is needed, builds and runs every test (the window tests offscreen).
# With CI=true (.ci/run sets it) it also builds the benchmarks, and builds the fuzzer and runs
# it for 10 seconds, so that neither can rot unseen; without, it stays quick for everyday use.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ci=false
[ "${CI:-}" = true ] && ci=true
if $ci; then
  bash "$root/scripts/install-deps.sh" base fuzz   # one apt run for both
  bash "$root/scripts/build.sh" -DSORVIK_BUILD_BENCH=ON
else
  bash "$root/scripts/install-deps.sh"
  bash "$root/scripts/build.sh"
fi
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
if $ci; then
  bash "$root/scripts/fuzz.sh" 10
fi
