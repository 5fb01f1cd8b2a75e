# The browser build: configured with emscripten's emcmake, it finds every library in the prefix
# scripts/web-deps.sh builds from Debian's source packages, and nothing of the host's.
# scripts/web-deps.sh builds into $PURRMERGE_WEB_DEPS/prefix, by default build/web-deps/prefix.
if(DEFINED ENV{PURRMERGE_WEB_DEPS})
  set(_web_prefix "$ENV{PURRMERGE_WEB_DEPS}/prefix")
else()
  set(_web_prefix "${PROJECT_SOURCE_DIR}/build/web-deps/prefix")
endif()
set(PURRMERGE_WEB_PREFIX "${_web_prefix}" CACHE PATH
    "The prefix scripts/web-deps.sh built the browser's libraries into")
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "PURRMERGE_WEB needs emscripten: configure with emcmake cmake ...")
endif()
if(NOT EXISTS "${PURRMERGE_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${PURRMERGE_WEB_PREFIX}/lib/libgmpxx.a")
  message(FATAL_ERROR "No browser libraries in ${PURRMERGE_WEB_PREFIX}: run scripts/web-deps.sh first")
endif()

# emscripten's toolchain re-roots every search in its sysroot; the prefix becomes one more root,
# and pkg-config reads only the prefix's .pc files.
list(PREPEND CMAKE_FIND_ROOT_PATH "${PURRMERGE_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${PURRMERGE_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${PURRMERGE_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The game throws and catches (parsing, the store); emscripten leaves exceptions off unless asked.
# No -pthread: the page runs on one thread, served without the headers threads would need.
add_compile_options(-fexceptions)
# EM_ASM blocks name their arguments $0, $1...: JavaScript, not C++ identifiers.
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

# The header-only libraries, copied from their Debian packages into the prefix.
set(PURRMERGE_WEB_INCLUDE "${PURRMERGE_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${PURRMERGE_WEB_INCLUDE}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${PURRMERGE_WEB_INCLUDE}")
add_library(PkgConfig::TOMLPLUSPLUS INTERFACE IMPORTED)
target_include_directories(PkgConfig::TOMLPLUSPLUS INTERFACE "${PURRMERGE_WEB_INCLUDE}")
# spdlog and fmt both header-only (Debian's spdlog uses the separate fmt).
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_include_directories(spdlog::spdlog INTERFACE "${PURRMERGE_WEB_INCLUDE}")
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

# SDL2 and its companions, for the browser's front end (static archives, their dependencies
# named by their own CMake files): SDL2::SDL2-static, SDL2_ttf::SDL2_ttf-static,
# SDL2_image::SDL2_image-static, SDL2_mixer::SDL2_mixer-static.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image reads PNG with its bundled stb_image, yet its CMake file asks for libpng whenever PNG
# is on; an empty PNG::PNG answers that.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)

# emcc's optimiser runs on node with Debian's node-acorn, which a node installed from elsewhere
# does not find by itself: every link is told where Debian keeps node's modules.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Everything the browser's front end links from the prefix, in one target. SDL2's audio calls
# two of emscripten's JavaScript helpers (resuming the audio context at the first touch or key,
# calling back into the mixer), which a link includes only when asked. Never -lSDL2_mixer or
# -sUSE_SDL=2: emcc takes those for its own ports, which download.
add_library(purrmerge_web_libraries INTERFACE)
target_link_libraries(purrmerge_web_libraries INTERFACE
  SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)
# The headers by -I: emcc puts its own old SDL 1 headers on the system path, ahead of any
# -isystem an imported target would add.
target_include_directories(purrmerge_web_libraries INTERFACE "${PURRMERGE_WEB_INCLUDE}/SDL2")
target_link_options(purrmerge_web_libraries INTERFACE
  # From a file: a "$" on the command line is escaped for ninja and the shell in turn and arrives wrong.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web_library_funcs.json")
