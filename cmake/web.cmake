# The browser build: configured with emscripten's emcmake, it finds every library in the prefix
# scripts/web-deps.sh builds from Debian's source packages, and nothing of the host's.
set(PURRMERGE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The prefix scripts/web-deps.sh built the browser's libraries into")
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "PURRMERGE_WEB needs emscripten: configure with emcmake cmake ...")
endif()
if(NOT EXISTS "${PURRMERGE_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${PURRMERGE_WEB_DEPS}/lib/libgmpxx.a")
  message(FATAL_ERROR "No browser libraries in ${PURRMERGE_WEB_DEPS}: run scripts/web-deps.sh first")
endif()

# emscripten's toolchain re-roots every search in its sysroot; the prefix becomes one more root,
# and pkg-config reads only the prefix's .pc files.
list(PREPEND CMAKE_FIND_ROOT_PATH "${PURRMERGE_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${PURRMERGE_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${PURRMERGE_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The game throws and catches (parsing, the store); emscripten leaves exceptions off unless asked.
# No -pthread: the page runs on one thread, served without the headers threads would need.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The header-only libraries, copied from their Debian packages into the prefix.
set(PURRMERGE_WEB_INCLUDE "${PURRMERGE_WEB_DEPS}/include")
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
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
