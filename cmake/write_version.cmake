# Writes the version text the binary reports: the project's version and, in a git checkout,
# the revision it was built from (with "-dirty" when tracked files differ from it). Run at every
# build; the file is rewritten only when the text changes, so an unchanged tree rebuilds nothing.
# Inputs: SOURCE_DIR, VERSION, OUT.
set(text "${VERSION}")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND revision)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(changes)
      set(revision "${revision}-dirty")
    endif()
    set(text "${VERSION} (git ${revision})")
  endif()
endif()
set(content "// Written by cmake/write_version.cmake at build time.\n#include \"app/version.h\"\n\nnamespace app {\n\nconst char* VersionText() { return \"${text}\"; }\n\n}  // namespace app\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
