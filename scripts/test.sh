#!/usr/bin/env bash
# Installs what is missing, builds with the address and undefined-behaviour sanitizers and
# runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPURRMERGE_SANITIZE=ON -DPURRMERGE_BENCHMARKS=ON
cmake --build build/sanitize
# The browser build, which the browser tests load (they skip, saying why, without it).
if command -v emcmake >/dev/null; then
  bash scripts/web.sh --build-only
else
  echo "test.sh: no emscripten here: the browser tests will skip"
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/sanitize --output-on-failure --timeout 300 -j "$(nproc)"
