#!/usr/bin/env bash
# Builds the C libraries the browser build links, from Debian's source packages, with Debian's
# emscripten, into one prefix: build/web-deps/prefix (or $PURRMERGE_WEB_DEPS/prefix).
#
# emscripten's own ports download at build time, so they are never used here. The sources come
# through apt from the mirror this machine already uses: apt checks the archive's signed index
# and every file's checksum, and dpkg-source the .dsc's checksums, before unpacking. Each library
# is built once; a stamp file per step makes a second run reuse it (delete
# build/web-deps/stamps/NAME to redo one). docs/web-build.md says what is built and how.
#
#   bash scripts/web-deps.sh               fetch what is missing, build what is missing
#   bash scripts/web-deps.sh --fetch-only  only fetch
#   JOBS=8 bash scripts/web-deps.sh        more parallel jobs (default 4)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${PURRMERGE_WEB_DEPS:-$root/build/web-deps}"
prefix="$out/prefix"
src="$out/src"
stamps="$out/stamps"
logs="$out/logs"
jobs="${JOBS:-4}"
mkdir -p "$prefix/include" "$prefix/lib" "$src" "$stamps" "$logs"

# Debian source package for each library, in build order.
source_packages=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3 gmp)

for tool in emcc emcmake emconfigure emar apt-get dpkg-source python3 tclsh cmake ninja; do
  command -v "$tool" >/dev/null || {
    echo "web-deps: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  }
done

# ---------------------------------------------------------------------------------------------
# Fetching: a private apt configuration with deb-src entries for the machine's own mirrors, so the
# machine's apt setup is left as it is.
apt_dir="$out/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::Cache::pkgcache="
  -o "Dir::Cache::srcpkgcache="
)

write_source_list() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  python3 - "$apt_dir/sources.list" <<'PY'
import glob, os, re, sys

# Turns every "deb" source the machine has (one-line lists and deb822 .sources files) into the
# matching "deb-src" line, keeping its keyring.
lines = []
def add(uri, suite, components, signed_by):
    opts = f" [signed-by={signed_by}]" if signed_by else ""
    line = f"deb-src{opts} {uri} {suite} {' '.join(components)}".rstrip()
    if line not in lines:
        lines.append(line)

for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    if not os.path.isfile(path):
        continue
    for raw in open(path):
        m = re.match(r"\s*deb(?:-src)?\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s*(.*)", raw)
        if not m or raw.lstrip().startswith("#"):
            continue
        opts = m.group(1) or ""
        sb = re.search(r"signed-by=(\S+?)\]?(\s|$)", opts)
        add(m.group(2), m.group(3), m.group(4).split(), sb.group(1) if sb else None)

for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for block in re.split(r"\n\s*\n", open(path).read()):
        fields, key = {}, None
        for raw in block.splitlines():
            if raw.startswith("#"):
                continue
            if raw[:1] in " \t" and key:
                fields[key] += " " + raw.strip()
            elif ":" in raw:
                key, value = raw.split(":", 1)
                key = key.strip().lower()
                fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        signed_by = fields.get("signed-by")
        if signed_by and not signed_by.startswith("/"):
            signed_by = None  # an inline key block; apt's trusted keys then apply
        for uri in fields.get("uris", "").split():
            for suite in fields.get("suites", "").split():
                add(uri, suite, fields.get("components", "").split(), signed_by)

if not lines:
    sys.exit("web-deps: no Debian package source found in /etc/apt")
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
}

# The unpacked source tree of a package (the one folder apt-get source made).
source_dir() {
  [ -d "$src/$1" ] && find "$src/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

fetch_sources() {
  local missing=()
  for pkg in "${source_packages[@]}"; do
    [ -f "$stamps/fetch-$pkg" ] && [ -n "$(source_dir "$pkg")" ] || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return
  write_source_list
  echo "web-deps: updating the source index"
  apt-get "${apt_opts[@]}" -q update >"$logs/apt-update.log" 2>&1 || {
    cat "$logs/apt-update.log" >&2
    exit 1
  }
  for pkg in "${missing[@]}"; do
    echo "web-deps: fetching $pkg"
    rm -rf "$src/$pkg"
    mkdir -p "$src/$pkg"
    # No --allow-unauthenticated: a source whose index signature or checksum fails stops here.
    (cd "$src/$pkg" && apt-get "${apt_opts[@]}" -q source "$pkg") >"$logs/fetch-$pkg.log" 2>&1 || {
      cat "$logs/fetch-$pkg.log" >&2
      exit 1
    }
    touch "$stamps/fetch-$pkg"
  done
}

# ---------------------------------------------------------------------------------------------
# Building. Every step logs to build/web-deps/logs/NAME.log; a failing step prints its log's tail.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"  # never the host's .pc files
unset PKG_CONFIG_PATH
export EM_PKG_CONFIG_LIBDIR="$PKG_CONFIG_LIBDIR"
# emcc's optimiser runs on node with Debian's node-acorn; a node from elsewhere does not look
# in Debian's module folder by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# step NAME PRODUCT FUNCTION: runs FUNCTION unless NAME's stamp and its product in the prefix
# are both there.
step() {
  local name="$1" product="$2"
  shift 2
  if [ -f "$stamps/built-$name" ] && [ -e "$prefix/$product" ]; then
    echo "web-deps: $name already built"
    return
  fi
  echo "web-deps: building $name"
  local started=$SECONDS
  if ! "$@" >"$logs/$name.log" 2>&1; then
    tail -n 40 "$logs/$name.log" >&2
    echo "web-deps: building $name failed; the whole log is $logs/$name.log" >&2
    exit 1
  fi
  touch "$stamps/built-$name"
  echo "web-deps: $name built in $((SECONDS - started)) s"
}

# A CMake project configured with emscripten's toolchain file, finding its dependencies only in
# the prefix (emscripten's toolchain re-roots every search, so the prefix is a find root).
cmake_project() {
  local name="$1" dir="$2"
  shift 2
  local build="$out/build/$name"
  rm -rf "$build"
  emcmake cmake -S "$dir" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF \
    "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

build_sdl2() {
  cmake_project sdl2 "$(source_dir libsdl2)" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_freetype() {
  # FreeType is built without HarfBuzz (which needs FreeType first) and without compressed fonts.
  cmake_project freetype "$(source_dir freetype)" \
    -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}

build_harfbuzz() {
  # HB_NO_MT: the page has one thread, so HarfBuzz needs no locks.
  cmake_project harfbuzz "$(source_dir harfbuzz)" \
    -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="-DHB_NO_MT" -DCMAKE_C_FLAGS="-DHB_NO_MT"
}

build_sdl2_ttf() {
  cmake_project sdl2_ttf "$(source_dir libsdl2-ttf)" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

build_sdl2_image() {
  # PNG through the bundled stb_image (loading) and miniz (saving), SVG through the bundled
  # nanosvg, BMP; nothing that needs another library.
  local off=()
  for format in AVIF GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_project sdl2_image "$(source_dir libsdl2-image)" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=ON "${off[@]}"
}

build_sdl2_mixer() {
  # WAV only: the game's sounds are WAV files.
  cmake_project sdl2_mixer "$(source_dir libsdl2-mixer)" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
}

build_sqlite() {
  # The source package holds SQLite's source tree; its build makes the one-file amalgamation
  # (with host tools and tclsh), which emcc then compiles. One thread: no mutexes.
  local dir build="$out/build/sqlite"
  dir="$(source_dir sqlite3)"
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && "$dir/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c)
  emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_DBSTAT_VTAB \
    -DSQLITE_ENABLE_JSON1 -DSQLITE_USE_URI=1 -DSQLITE_DEFAULT_FOREIGN_KEYS=0
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$dir/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$build/sqlite3.h" "$prefix/include/"
  local version
  version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$build/sqlite3.h")"
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
}

build_gmp() {
  # Portable C limbs (no assembly), and the C++ class built with exceptions, as the game is.
  # Debian's source leaves out the manual and patches doc/ out of configure.ac and Makefile.am,
  # then regenerates the build with autoreconf; the same two cuts are made here, in a copy, to
  # the generated configure and Makefile.in, so no autotools are needed.
  local build="$out/build/gmp"
  rm -rf "$build"
  mkdir -p "$build"
  cp -a "$(source_dir gmp)/." "$build/src"
  sed -i 's| doc/Makefile | |; s|"doc/Makefile") CONFIG_FILES="$CONFIG_FILES doc/Makefile" ;;||' "$build/src/configure"
  sed -i 's|^\(SUBDIRS = .*\) doc$|\1|' "$build/src/Makefile.in"
  mkdir -p "$build/obj"
  (cd "$build/obj" &&
    CC_FOR_BUILD=cc CFLAGS="-O2" CXXFLAGS="-O2 -fexceptions" \
      emconfigure ../src/configure --host=none --build="$(cc -dumpmachine)" \
      --disable-assembly --enable-cxx --disable-shared --enable-static --prefix="$prefix" &&
    emmake make -j "$jobs" && emmake make install)
}

# The header-only libraries come from their Debian packages: only their own header trees are
# copied, so nothing else from the host's /usr/include is seen by emcc.
build_headers() {
  local missing=0
  for header in nlohmann toml++ CLI spdlog fmt; do
    if [ ! -d "/usr/include/$header" ]; then
      echo "missing /usr/include/$header" >&2
      missing=1
    fi
  done
  [ $missing -eq 0 ] || return 1
  for header in nlohmann toml++ CLI spdlog fmt; do
    rm -rf "${prefix:?}/include/$header"
    cp -r "/usr/include/$header" "$prefix/include/$header"
  done
}

fetch_sources
[ "${1:-}" = "--fetch-only" ] && exit 0
step sdl2 lib/libSDL2.a build_sdl2
step freetype lib/libfreetype.a build_freetype
step harfbuzz lib/libharfbuzz.a build_harfbuzz
step sdl2_ttf lib/libSDL2_ttf.a build_sdl2_ttf
step sdl2_image lib/libSDL2_image.a build_sdl2_image
step sdl2_mixer lib/libSDL2_mixer.a build_sdl2_mixer
step sqlite lib/libsqlite3.a build_sqlite
step gmp lib/libgmpxx.a build_gmp
step headers include/spdlog build_headers
echo "web-deps: ready in $prefix"
