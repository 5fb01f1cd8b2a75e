#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it. Extra arguments go to
# the game (for example: --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPURRMERGE_TESTS=OFF -DPURRMERGE_BENCHMARKS=OFF
cmake --build build/release --target purrmerge
exec build/release/app/purrmerge "$@"
