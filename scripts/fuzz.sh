#!/usr/bin/env bash
# Builds the CSV reader's fuzz target with clang (libFuzzer, address and undefined-behaviour
# sanitizers) in its own build folder and runs it for a bounded time from the seed sheets in
# fuzz/corpus/. Exits non-zero when the fuzzer finds a crash; the crashing input is kept in the
# build folder. Usage: scripts/fuzz.sh [seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${PURRMERGE_FUZZ_BUILD:-build/fuzz}"

bash scripts/install-deps.sh

# clang and its fuzzer runtime, only if missing.
missing=()
for p in clang libclang-rt-14-dev; do
  if ! apt-cache policy "$p" | grep -q 'Installed: [0-9]'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPURRMERGE_FUZZ=ON -DPURRMERGE_TESTS=OFF -DPURRMERGE_BENCHMARKS=OFF
cmake --build "$build" --target csv_fuzz

# The fuzzer adds what it finds to the first folder: a working copy, so fuzz/corpus stays as it is.
work="$build/csv_corpus"
mkdir -p "$work" "$build/csv_artifacts"
cp -n fuzz/corpus/* "$work"/ 2>/dev/null || true
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/fuzz/csv_fuzz" "$work" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/csv_artifacts/"
