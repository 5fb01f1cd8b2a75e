#!/usr/bin/env bash
# Builds the Debian package in Release (build/package/purrmerge_VERSION_ARCH.deb) and checks it:
# the parts a desktop installation needs are in it, its dependencies are runtime packages only
# (no -dev package), and the binary unpacked from it starts headless and finds its assets. The
# package is built, never published.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="${PURRMERGE_PACKAGE_BUILD:-build/package}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPURRMERGE_TESTS=OFF -DPURRMERGE_BENCHMARKS=OFF
cmake --build "$build"
rm -f "$build"/purrmerge_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/purrmerge_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
echo "$deb depends on: $depends"
if grep -q -- '-dev' <<<"$depends"; then
  echo "package.sh: the package depends on a development package" >&2
  exit 1
fi
contents=$(dpkg-deb -c "$deb")
for part in ./usr/bin/purrmerge ./usr/lib/purrmerge/purrmerge_window.so ./usr/share/purrmerge/scenes/game.json ./usr/share/purrmerge/sounds/click.wav \
  ./usr/share/applications/purrmerge.desktop ./usr/share/metainfo/org.purrmerge.game.metainfo.xml \
  ./usr/share/icons/hicolor/256x256/apps/purrmerge.png ./usr/share/icons/hicolor/scalable/apps/purrmerge.svg; do
  if ! grep -q " $part\$" <<<"$contents"; then
    echo "package.sh: $part is missing from the package" >&2
    exit 1
  fi
done

# Unpacked anywhere, the binary finds the assets beside it.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked/root"
# A screenshot loads the window front end from where the package put it.
env -u PURRMERGE_ASSETS "$unpacked/root/usr/bin/purrmerge" --headless --seconds 1 --data-dir "$unpacked/data" \
  --screenshot "$unpacked/shot.png"
test -s "$unpacked/shot.png"
grep -q "assets from $(realpath "$unpacked")/root/usr/share/purrmerge" "$unpacked/data/logs/purrmerge.log"
echo "package.sh: $deb is complete and starts"
