#!/usr/bin/env bash
# Builds the browser build (the libraries first, with scripts/web-deps.sh) and serves the page on
# this machine, printing its address; with --out DIR it writes the static folder to DIR instead.
#   bash scripts/web.sh                 build, then serve on 127.0.0.1 ($PURRMERGE_WEB_PORT, 8080)
#   bash scripts/web.sh --out DIR       build, then copy the static folder to DIR
#   bash scripts/web.sh --build-only    build only (the folder is build/web/site)
set -euo pipefail
cd "$(dirname "$0")/.."

out=""
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="${2:?--out needs a folder}"; shift 2 ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

if ! command -v emcmake >/dev/null; then
  echo "web.sh: emscripten is not installed (apt-get install emscripten)" >&2
  exit 1
fi
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

bash scripts/web-deps.sh
prefix="${PURRMERGE_WEB_DEPS:-$PWD/build/web-deps}/prefix"
build=build/web
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPURRMERGE_WEB=ON \
  -DPURRMERGE_WEB_DEPS="$prefix" -DPURRMERGE_WEB_SITE="$PWD/$build/site" >/dev/null
cmake --build "$build" --target purrmerge_web_site -j "${PURRMERGE_JOBS:-4}"
site="$build/site"
if [ "$serve" = 0 ]; then
  echo "web.sh: the static folder is in $site"
  exit 0
fi

if [ -n "$out" ]; then
  mkdir -p "$out"
  cp -r "$site"/. "$out"/
  echo "web.sh: the static folder is in $out (serve it from any static host; see the README)"
  exit 0
fi
port="${PURRMERGE_WEB_PORT:-8080}"
echo "web.sh: Purrmerge is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
