#!/usr/bin/env bash
# Builds the smoke program against the prefix of scripts/web-deps.sh, serves it on loopback and
# loads it in headless Chromium: passes when the page reports "SMOKE OK"; leaves the page's
# screenshot in build/web-deps/smoke/smoke.png to look at.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
prefix="${PURRMERGE_WEB_DEPS:-$root/build/web-deps}/prefix"
out="$root/build/web-deps/smoke"
mkdir -p "$out"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Archives by path: emcc takes -lSDL2_mixer for its own downloaded port.
libs=()
for lib in SDL2_ttf SDL2_image SDL2_mixer SDL2 harfbuzz freetype sqlite3 gmpxx gmp; do
  libs+=("$prefix/lib/lib$lib.a")
done
em++ -std=c++20 -O2 -fexceptions "$here/smoke.cpp" -o "$out/smoke.js" \
  -I"$prefix/include" -I"$prefix/include/SDL2" "${libs[@]}" \
  -sALLOW_MEMORY_GROWTH=1 \
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['\$autoResumeAudioContext','\$dynCall']" \
  --embed-file /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf@/font.ttf \
  --embed-file "$root/assets/sprites/cat_01.svg@/cat.svg"
cp "$here/index.html" "$out/index.html"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out" >"$out/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

chrome=(chromium --headless --disable-gpu --disable-background-networking --disable-component-update
  --disable-sync --no-first-run --user-data-dir="$(mktemp -d)" --virtual-time-budget=5000
  --window-size=600,520)
[ "$(id -u)" -eq 0 ] && chrome+=(--no-sandbox)
"${chrome[@]}" --dump-dom "http://127.0.0.1:$port/" 2>/dev/null >"$out/dom.html"
"${chrome[@]}" --screenshot="$out/smoke.png" "http://127.0.0.1:$port/" >/dev/null 2>&1
sed -n '/<pre id="log">/,/<\/pre>/p' "$out/dom.html" | sed 's/<[^>]*>//g'
echo "screenshot: $out/smoke.png"
grep -q "PASS SMOKE OK" "$out/dom.html"
