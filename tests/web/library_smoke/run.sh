#!/usr/bin/env bash
# Replays tests/scenarios/buy_and_merge.jsonl with the game library built for the browser (under
# node) and with the desktop binary, and passes when every reply line is the same.
#   tests/web/library_smoke/run.sh BUILD_WEB_DIR NATIVE_PURRMERGE
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
web="${1:?the emcmake build folder (with PURRMERGE_WEB=ON)}"
native="${2:?the desktop purrmerge binary}"
scenario="$root/tests/scenarios/buy_and_merge.jsonl"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/web" "$work/native"

# emscripten 3.1.6 loads its .wasm with fetch whenever a fetch exists, which node's cannot do
# for a file path.
node --no-experimental-fetch "$web/tests/web/library_smoke/web_replay.js" "$root/assets" "$scenario" "$work/web" \
  >"$work/web.out"
"$native" --headless --script "$scenario" --data-dir "$work/native" --assets "$root/assets" --seed 1 \
  --start-time 2026-03-10T02:00:00Z >"$work/native.out"

# Both print their log too; the replies are the JSON lines.
normalise() { grep '^{' "$1" | python3 -c 'import json, sys; [print(json.dumps(json.loads(l), sort_keys=True)) for l in sys.stdin]'; }
if diff <(normalise "$work/native.out") <(normalise "$work/web.out") >"$work/diff"; then
  echo "web library replay: $(normalise "$work/web.out" | wc -l) replies, the same as the desktop's"
else
  echo "web library replay differs from the desktop's:" >&2
  head -c 4000 "$work/diff" >&2
  exit 1
fi
