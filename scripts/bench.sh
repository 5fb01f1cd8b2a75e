#!/usr/bin/env bash
# Builds in Release and runs the benchmarks; figures go to docs/performance.md by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPURRMERGE_BENCHMARKS=ON
cmake --build build/release
for b in build/release/bench/*/*_bench; do
  echo "== $b"
  "$b" "$@"
done
