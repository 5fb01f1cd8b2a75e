#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers) in
# their own build folder and runs each for its share of a bounded time, from its seeds in
# fuzz/corpus/<target>/ (and its dictionary fuzz/<corpus>.dict, if there is one): the CSV reader,
# the tuning sheets' check and rules, currency parsing and abbreviation, the store's page reader, the
# automation driver's request parser, the settings file and imported save files. Exits non-zero when
# a fuzzer finds a crash; the crashing input is kept in the build folder. Usage: scripts/fuzz.sh
# [total seconds, default 60]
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

# target, corpus folder, longest input
targets=(
  "csv_fuzz csv 65536"
  "sheet_fuzz sheets 16384"
  "currency_fuzz currency 4096"
  "store_pages_fuzz store_pages 65536"
  "driver_request_fuzz driver_request 4096"
  "settings_fuzz settings 70000"
  "save_file_fuzz save_file 65536"
)
share=$(( seconds / ${#targets[@]} ))
[ "$share" -ge 1 ] || share=1

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPURRMERGE_FUZZ=ON -DPURRMERGE_TESTS=OFF -DPURRMERGE_BENCHMARKS=OFF
cmake --build "$build" --target $(for t in "${targets[@]}"; do echo "${t%% *}"; done)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for entry in "${targets[@]}"; do
  read -r target corpus max_len <<<"$entry"
  # The fuzzer adds what it finds to the first folder: a working copy, so fuzz/corpus stays as it is.
  work="$build/corpus/$corpus"
  artifacts="$build/artifacts/$corpus"
  mkdir -p "$work" "$artifacts"
  cp -n "fuzz/corpus/$corpus"/* "$work"/
  dict=()
  [ -f "fuzz/$corpus.dict" ] && dict=(-dict="fuzz/$corpus.dict")
  echo "== $target: $share s"
  "$build/fuzz/$target" "$work" -max_total_time="$share" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    "${dict[@]}" -print_final_stats=1 -artifact_prefix="$artifacts/"
done
