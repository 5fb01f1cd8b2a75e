#!/usr/bin/env bash
# Builds in Release, runs the benchmarks (their full output goes to stderr) and prints the
# speed table on stdout: a day of the whole game, one step against the number of cats, the
# label abbreviation beside Node's BigInt, the software renderer at two sizes, the headless
# start and --version, an open window beside its anchor (under Xvfb), and the growth rows and
# anchors. Figures go to docs/performance.md by hand.
#
#   scripts/bench.sh [--hours H]      # H game hours for the whole game (24)
#
# PURRMERGE_BENCH_BUILD names another Release build folder (build/release by default).
set -euo pipefail
cd "$(dirname "$0")/.."
hours=24
if [[ "${1:-}" == "--hours" ]]; then hours=$2; fi
build=${PURRMERGE_BENCH_BUILD:-build/release}
bash scripts/install-deps.sh >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPURRMERGE_BENCHMARKS=ON >&2
cmake --build "$build" >&2
bench=$build/bench
out=$(mktemp -d "${TMPDIR:-/tmp}/purrmerge-bench.XXXXXX")
trap 'rm -rf "$out"' EXIT

# Runs a benchmark, keeping its output under `name` and showing it on stderr.
run() {
  local name=$1
  shift
  echo "== $*" >&2
  "$@" 2>&1 | tee "$out/$name" >&2
}
# The real time and unit of one Google Benchmark row (its name, or its name then /options).
gb() { awk -v n="$2" '$1 == n || index($1, n "/") == 1 { print $2 " " $3; exit }' "$out/$1"; }
# The value after `key` in a render_bench or whole_game line starting with `line`.
field() { awk -v l="$2" -v k="$3" '$1 == l { for (i = 2; i < NF; ++i) if ($i == k) { print $(i + 1); exit } }' "$out/$1"; }
render_row() { echo "median $(field "$1" frame median) ms, p99 $(field "$1" frame p99) ms"; }

run whole "$bench/whole_game" --hours "$hours"
run start_board "$bench/whole_game" --hours "$hours" --cats 0
run step "$bench/game/step_bench"
run economy "$bench/core/economy_bench"
have_node=no
if command -v node >/dev/null; then
  have_node=yes
  run node node bench/node/bigint_bench.js
fi
run render540 "$bench/sdl/render_bench" 1200
run render1080 "$bench/sdl/render_bench" 600 1080 1920
for cats in 0 5 10 25; do run "render_cats$cats" "$bench/sdl/render_bench" 600 --cats "$cats"; done
run csv "$bench/config/csv_bench" --benchmark_filter='CsvLongLines|StdRegexSplit'
run store "$bench/store/store_bench" --benchmark_filter='StoreFrameWrites/100|SyncCommitOnFrameThread'
run startup "$bench/config/startup_bench"

# The whole process for no game time at all, the median of 21 in microseconds: on a data
# folder of earlier starts, on a new data folder each time, and --version.
median_us() {
  local times=() t0
  for i in $(seq 21); do
    [[ -n ${fresh:-} ]] && rm -rf "$out/fresh-data"
    t0=$(date +%s%N)
    "$@" >/dev/null
    times+=($(((($(date +%s%N) - t0) + 500) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 11p
}
ms() { echo "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000))) ms"; }
data=$out/start-data
mkdir -p "$data"
"$build/app/purrmerge" --headless --seconds 0 --data-dir "$data" >/dev/null
start_us=$(median_us "$build/app/purrmerge" --headless --seconds 0 --data-dir "$data")
fresh_us=$(fresh=yes median_us "$build/app/purrmerge" --headless --seconds 0 --data-dir "$out/fresh-data")
version_us=$(median_us "$build/app/purrmerge" --version)

# An open window under a virtual display (Xvfb), beside the anchor in the same display: a
# window that shows one kept picture 60 times a second.
window_rows="xvfb-run is not installed: no window rows"
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1100x24" env SDL_AUDIODRIVER=dummy bash -c "
    b=$bench/sdl/window_bench
    \$b anchor 10 && \$b game 10 && \$b game 10 --cats 25 && \$b game 10 --still &&
    \$b game 10 --whole && \$b game 10 --cats 25 --whole" 2>&1 | grep -E '^(anchor|game) ' | tee "$out/window" >&2
  cpu() { awk -v want="$1" '{ line = $0; sub(/ cpu .*/, "", line) } line == want { for (i = 1; i < NF; ++i) if ($i == "cpu") { print $(i + 1); exit } }' "$out/window"; }
  row() { awk -v want="$1" '{ line = $0; sub(/ cpu .*/, "", line) } line == want { sub(/^.* cpu /, ""); print; exit }' "$out/window"; }
  anchor=$(cpu anchor)
  ratio() { awk -v a="$anchor" -v c="$(cpu "$1")" 'BEGIN { if (a > 0) printf "%.1fx the anchor", c / a; else print "?" }'; }
  window_rows="anchor $(row anchor); new game $(row 'game cats 0') ($(ratio 'game cats 0')); full board $(row 'game cats 25') ($(ratio 'game cats 25')); still screen $(row 'game cats 0 still') ($(ratio 'game cats 0 still')); every frame drawn whole, as before: new game $(row 'game cats 0 whole') ($(ratio 'game cats 0 whole')), full board $(row 'game cats 25 whole') ($(ratio 'game cats 25 whole'))"
fi
libraries=$(LD_DEBUG=libs "$build/app/purrmerge" --headless --seconds 0 --data-dir "$data" 2>&1 >/dev/null |
  grep -c 'calling init:' || true)
mixer=$(LD_DEBUG=libs "$build/app/purrmerge" --headless --seconds 0 --data-dir "$data" 2>&1 >/dev/null |
  grep -c 'calling init:.*SDL2_mixer' || true)
sdl=$(LD_DEBUG=libs "$build/app/purrmerge" --headless --seconds 0 --data-dir "$data" 2>&1 >/dev/null |
  grep -c 'calling init:.*libSDL2' || true)
curl=$(LD_DEBUG=libs "$build/app/purrmerge" --headless --seconds 0 --data-dir "$data" 2>&1 >/dev/null |
  grep -c 'calling init:.*libcurl' || true)

abbreviation() {
  local e
  for e in 3 9 21 27 40; do
    local ns
    ns=$(gb economy "BM_AbbreviateTxt/$e")
    if [[ $have_node == yes ]]; then
      echo -n "10^$e $ns (Node $(awk -v n="AbbreviateTxt/$e" '$1 == n { print $2 " " $3 }' "$out/node")); "
    else
      echo -n "10^$e $ns; "
    fi
  done
}
digits() {
  local e
  for e in 3 30 300 3000; do echo -n "10^$e $(gb economy "BM_AbbreviateTxtDigits/$e"); "; done
  echo -n "big-integer reference: "
  for e in 3 40 300 3000; do echo -n "10^$e $(gb economy "BM_AbbreviateTxtBigInteger/$e"); "; done
  if [[ $have_node == yes ]]; then
    echo -n "Node: "
    for e in 300 3000; do echo -n "10^$e $(awk -v n="AbbreviateTxtDigits/$e" '$1 == n { print $2 " " $3 }' "$out/node"); "; done
  fi
}

cat <<EOF

| work | figure |
|---|---|
| ${hours} h of game time, headless, full board of 25 cats, 60 steps per game second | $(field whole wall time) s wall ($(awk '$1 == "speed" { print $2 }' "$out/whole") game seconds per wall second), end state hash $(awk '$1 == "end" { print $4 }' "$out/whole"); starting board $(field start_board wall time) s |
| one step, 0 / 5 / 10 / 15 / 20 / 25 cats | $(for c in 0 5 10 15 20 25; do echo -n "$(gb step "BM_GameStep/$c") "; done)|
| \`AbbreviateTxt\`, 10^3 .. 10^40 | $(abbreviation)$([[ $have_node == yes ]] || echo "node is not installed: no anchor") |
| software renderer, 540 x 960, full board + pop-up opening every 20 frames | $(render_row render540) |
| the same at 1080 x 1920 | $(render_row render1080) |
| \`--headless --seconds 0\`, whole process | $(ms "$start_us") (median of 21; the game's own start $(gb startup BM_StartToRevealed)); on a new data folder each time $(ms "$fresh_us"); ${libraries} shared libraries loaded, ${mixer} of them the audio mixer, ${sdl} of them SDL, ${curl} of them libcurl |
| \`--version\` | $(ms "$version_us") (median of 21) |
| an open window, 540 x 960 under Xvfb, share of one core over 10 s | ${window_rows} |
| growth: step against cats | see the step row |
| growth: abbreviation against digits | $(digits)|
| growth: an income tick of a full board against the balance's digits | $(for d in 1000 10000 100000; do echo -n "$d digits $(gb economy "BM_IncomeTickDigits/$d"); "; done)printing the balance each tick as before: $(for d in 1000 10000 100000; do echo -n "$d digits $(gb economy "BM_IncomeTickPrintDigits/$d"); "; done)|
| growth: CSV against line length | 100 B $(gb csv BM_CsvLongLines/100), 10 KB $(gb csv BM_CsvLongLines/10240), 100 KB $(gb csv BM_CsvLongLines/102400) per 10 MB; std::regex split $(gb csv BM_StdRegexSplit/100) per 100 KB of 100 B lines |
| growth: render against cats (540 x 960) | $(for c in 0 5 10 25; do echo -n "$c cats: $(render_row "render_cats$c"); "; done)|
| anchor: store, 100 entries per frame | writer thread $(gb store BM_StoreFrameWrites/100), SQLite committed on the frame thread $(gb store BM_SyncCommitOnFrameThread/100) (medians of the frame thread; see the full output for p99) |
EOF
